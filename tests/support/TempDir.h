#pragma once

#include "support/ScratchFolder.h"

namespace VexloTest {

// A fresh folder for one test, named after the running test, removed with everything in it when
// the test ends.
class TempDir : public ScratchFolder {
 public:
  TempDir();
};

}  // namespace VexloTest
