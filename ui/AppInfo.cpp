#include "ui/AppInfo.h"

// The build passes the version and the ID in, so that they are set once.
QString AppName() { return QStringLiteral("dentaku"); }
QString AppVersion() { return QStringLiteral(DENTAKU_VERSION); }
QString AppId() { return QStringLiteral(DENTAKU_APP_ID); }
