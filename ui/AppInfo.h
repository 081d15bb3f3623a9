#pragma once
// What the program calls itself towards the desktop and on the command line.
#include <QString>

// "dentaku"
QString AppName();
// The project's version, e.g. "1.0.0".
QString AppVersion();
// The reverse-DNS application ID the desktop entry is named after.
QString AppId();
