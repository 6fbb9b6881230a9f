// The values of KELIMAGE_LOG: the usual words for "off" in any case keep the log off.
#include <gtest/gtest.h>

#include "common/log_switch_p.h"

namespace {

TEST(LogSwitch, TheUsualWordsForOffKeepTheLogOff) {
  for (const char* off : {"", "0", "false", "FALSE", "False", "off", "OFF", "no", "No"}) {
    EXPECT_FALSE(kelplat::LogValueTurnsOn(off)) << '"' << off << '"';
  }
  EXPECT_FALSE(kelplat::LogValueTurnsOn(nullptr));
  for (const char* on : {"1", "true", "on", "yes", "YES", "2", "00", "no ", "offline", "nope", "fals"}) {
    EXPECT_TRUE(kelplat::LogValueTurnsOn(on)) << '"' << on << '"';
  }
}

}  // namespace
