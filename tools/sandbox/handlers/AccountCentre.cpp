// The personal centre's own actions; its cart badge reads the cart (handlers/Cart.cpp).
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Dispatcher.h"

namespace Sandbox::Handlers {

void registerAccountCentre(Dispatcher &)
{
}

} // namespace Sandbox::Handlers
