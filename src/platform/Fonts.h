#pragma once

// Gives fontconfig a configuration of the client's own faces only (call before the application
// object of Qt is made). Returns false, leaving the system's configuration, when the user set
// one of their own or the faces are not installed.
bool prepareFonts();
// The text of every screen is Japanese and Latin, which need no OpenType shaping: laying it out
// without shaping skips HarfBuzz and the font tables it reads (call once the application
// object of Qt exists).
void setDefaultFont();
