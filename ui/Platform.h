#pragma once
// What differs between the desktops the program runs on: where its answers
// and complaints reach the user, and what to do about a missing window
// system or font. One implementation per platform (PlatformPosix.cpp,
// PlatformWindows.cpp), chosen by the build.
#include <QByteArrayView>
#include <QString>

// Before the application object is made: keeps a closed standard stream
// from ending the program or from being taken by a file it opens later.
void ProtectStandardStreams();

// From the start until the window shows (true), and after (false): where
// Qt itself shows a box for a start that found no window system, a box that
// cannot say why, it is left out, since ReportStartFailure's box says it.
void SuppressQtStartBox(bool suppress);

// Before --help or --version is answered: makes standard output and error
// reach the console the program was started from, where it has one.
void UseStartingConsole();

// Tells the user that no window could be opened: `line` is the one line
// that says why, ending with a newline.
void ReportStartFailure(const QString& line);

// While the start holds messages back for its window: a signal that ends the
// program first (a hung start ended from outside, a crash) writes them to
// standard error before the program ends as that signal ends it. Keep adds
// the bytes of one message as they are to be written; Forget drops them all
// once they were passed on, and leaves the signals as they were. Calls come
// one at a time.
void KeepForEndingSignal(QByteArrayView bytes);
void ForgetForEndingSignal();

// What the user can do when no window system can be reached, for the end of
// that line.
QString NoWindowRemedy();

// What the user can do when no installed font can draw the captions.
QString JapaneseFontRemedy();
