#pragma once
// What differs between the desktops the program runs on.
//
// Each platform has its own file, PlatformPosix.cpp or PlatformWindows.cpp.
// The build chooses one.
#include <QString>

// Keeps a closed standard stream from ending the program.
// A closed descriptor is also kept from being taken by a file opened later.
// Call it before the application object is made.
void ProtectStandardStreams();

// Keeps Qt from showing its own box for a start that found no window system.
// That box cannot say why; ReportStartFailure's box does.
// True from the start until the application object is made, false after.
void SuppressQtStartBox(bool suppress);

// Makes standard output and error reach the console the program was started
// from, where it has one.
// Call it before --help or --version is answered.
void UseStartingConsole();

// Tells the user that no window could be opened.
// `line` is the one line that says why, ending with a newline.
void ReportStartFailure(const QString& line);

// What the user can do when no installed font can draw the captions.
QString JapaneseFontRemedy();
