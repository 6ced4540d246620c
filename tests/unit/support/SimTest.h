// A test on a fresh simulated Windows 7 with the program's resources loaded.
// Every script violation the machine saw fails the test at its end.
#pragma once

#include <sim/Machine.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace sim {
// Readable test names for tables over the kinds of Windows.
inline void PrintTo(Platform platform, std::ostream* os) {
  *os << (platform == Platform::Windows32 ? "Windows32" : platform == Platform::Windows64Wow64 ? "Windows64" : "Windows64Native");
}
}  // namespace sim

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.LoadResources(RESOURCE_SCRIPT);
    machine.Reset(sim::Platform::Windows64Wow64);
  }
  void TearDown() override {
    for (const std::string& failure : machine.Failures()) ADD_FAILURE() << failure;
  }

  sim::Machine& machine = sim::Machine::Get();
};
