#pragma once

namespace Sandbox {

class Dispatcher;

// The actions of the sandbox, one register function per subsystem folder. To add actions, write
// them in handlers/<Folder>.cpp and call that folder's register function from registerAll.
namespace Handlers {

// Every service and method of the mall's request-type table with its action key.
void declareMallServices(Dispatcher &dispatcher);
// declareMallServices and every folder's actions.
void registerAll(Dispatcher &dispatcher);

void registerApp(Dispatcher &dispatcher);
void registerAccount(Dispatcher &dispatcher);
void registerAccountRegistration(Dispatcher &dispatcher);
void registerAccountOutside(Dispatcher &dispatcher);
void registerGoodsDetail(Dispatcher &dispatcher);
void registerMessages(Dispatcher &dispatcher);
void registerPromotion(Dispatcher &dispatcher);
void registerWallet(Dispatcher &dispatcher);
void registerOrders(Dispatcher &dispatcher);
void registerShop(Dispatcher &dispatcher);
void registerActivities(Dispatcher &dispatcher);

} // namespace Handlers
} // namespace Sandbox
