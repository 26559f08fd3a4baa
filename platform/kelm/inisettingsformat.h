#pragma once

#include "kelm_export.h"

#include <QSettings>

namespace kelm {

// The settings file format of the framework's settings store: an INI file
// with one section per group. Unlike the toolkit's own INI format it keeps
// every group name as written: the toolkit writes a group "general" as its
// special "General" section and reads it back under another name, so keys
// such as "/general/firstRun" would be lost at each restart. Text, numbers
// and flags are stored as plain text; every other value as its data-stream
// form ("@Variant(...)", base64).
KELM_EXPORT QSettings::Format iniSettingsFormat();

KELM_EXPORT bool readIniSettings(QIODevice& device, QSettings::SettingsMap& map);
KELM_EXPORT bool writeIniSettings(QIODevice& device, const QSettings::SettingsMap& map);

} // namespace kelm
