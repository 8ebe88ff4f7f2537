// Small helpers every tool needs: text conversion, local paths, key codes.
#pragma once
#include <QString>
#include <QStringList>
#include <string>

class QKeyEvent;

namespace qtkit {

// Windows-1250 bytes (file text) <-> Qt strings.
QString from_cp1250(const std::string& bytes);
std::string to_cp1250(const QString& text);
// A path for the C and C++ file functions.
std::string local_path(const QString& path);

// The DirectInput scan code of the key of a key event, 0 when unknown: the native key code
// when the platform reports one (X11, Wayland, Windows), else the Qt key with the keypad flag.
int dik_from_key_event(const QKeyEvent* e);

}  // namespace qtkit
