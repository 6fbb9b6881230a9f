#pragma once
// How the value of KELIMAGE_LOG turns the diagnostic log on: unset, empty, "0", "false", "off"
// and "no" (in any case) leave it off; any other value turns it on.

namespace kelplat {

bool LogValueTurnsOn(const char* value);

}  // namespace kelplat
