#pragma once

// Opens the goods category page from the right over the root view.
namespace CategoryPageOpener {
void open();
}
