// A test on a fresh simulated Windows 7 with the program's resources loaded.
// Every script violation the machine saw fails the test at its end.
#pragma once

#include <sim/Machine.h>

#include <gtest/gtest.h>

#include <string>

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
