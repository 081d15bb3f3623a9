#pragma once
// The number texts' decimal separator comes from the user's regional
// settings; the window reads it at start-up and again when they change.
#include <string>

// The regional settings' decimal separator text.
std::string SystemDecimalSeparator();
