#pragma once

namespace test {

// From now on, the first failure of each test of this program saves a picture of the whole screen
// as it was then, and the line after the failure names its file. Pictures go to the folder
// "failures" beside the programs' folder, one for each test, replacing that test's last one.
void KeepPicturesOfFailures();

}  // namespace test
