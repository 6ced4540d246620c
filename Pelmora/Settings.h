// Settings of the program, kept in one place.
#pragma once

// The maker's home page, opened by a click on the logo.
constexpr const char* kMakerHomePage = "https://www.zorvan.example/";
