#pragma once
// How many of our windows exist: the message loop ends when the last one is destroyed, as
// it does on Linux.
namespace kelplat {

void CountWindowCreated();
void CountWindowDestroyed();
int LiveWindowCount();

}  // namespace kelplat
