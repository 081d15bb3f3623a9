#pragma once
// The number texts' decimal separator comes from the user's regional
// settings; read at start-up and again when they change.

void ApplySystemDecimalMark();
