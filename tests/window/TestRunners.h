#pragma once
// Each test class runs through one of these, so that one program holds them all.

int RunWindowLayoutTest(int argc, char** argv);
int RunWindowClickTest(int argc, char** argv);
