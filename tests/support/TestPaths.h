#pragma once
// The folders the tests read from, as native paths: the hand-written fixtures (tests/fixtures in
// the source tree) and the built program folder. They are defined in one generated file of the
// build (TestPaths.cpp.in), so that no other object names the clone or the build folder and
// the compiler cache gives one clone's objects to another.

#include <string>

namespace bvtest {

const std::string& FixturesDir();
const std::string& ProgramDir();

}  // namespace bvtest
