#include "Fonts.h"

#ifdef ZAVONI_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <QFont>
#include <QGuiApplication>
#include <QtGlobal>

namespace {

#ifdef ZAVONI_HAVE_FONTCONFIG
// The face every screen draws with (its bold is drawn from the regular face, which saves loading
// and holding a second face of some 19 MB for a few titles), the board's serif face, the
// fallback for the few symbols they lack (✕), and the system's rendering settings as Debian
// ships them (slight hinting, grey antialiasing).
// Fontconfig's own start reads some forty files of rules and templates and sorts every
// installed face for each fallback; the client needs none of that.
constexpr char kFontConfig[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <selectfont>
    <acceptfont>
      <pattern><patelt name="family"><string>Noto Sans CJK JP</string></patelt>
               <patelt name="weight"><const>regular</const></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Serif CJK JP</string></patelt></pattern>
      <pattern><patelt name="family"><string>DejaVu Sans</string></patelt>
               <patelt name="style"><string>Book</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Color Emoji</string></patelt></pattern>
    </acceptfont>
    <rejectfont><pattern></pattern></rejectfont>
  </selectfont>
  <!-- A family named nowhere falls back to sans-serif, before the aliases below expand it. -->
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <alias binding="same"><family>sans-serif</family>
    <prefer><family>Noto Sans CJK JP</family><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>Sans Serif</family>
    <prefer><family>Noto Sans CJK JP</family><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family>
    <prefer><family>Noto Serif CJK JP</family><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>monospace</family>
    <prefer><family>Noto Sans CJK JP</family><family>DejaVu Sans</family></prefer></alias>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
</fontconfig>
)";

bool hasFamily(FcConfig *config, const char *family) {
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *found = FcFontList(config, pattern, objects);
    const bool any = found && found->nfont > 0;
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return any;
}
#endif

} // namespace

bool prepareFonts() {
#ifdef ZAVONI_HAVE_FONTCONFIG
    // A user's own font configuration wins.
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") || qEnvironmentVariableIsSet("FONTCONFIG_PATH"))
        return false;
    FcConfig *config = FcConfigCreate();
    // Qt's font database starts fontconfig only when no configuration is current yet.
    const bool ready = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(kFontConfig), FcTrue) &&
                       FcConfigBuildFonts(config) && hasFamily(config, "Noto Sans CJK JP") &&
                       FcConfigSetCurrent(config);
#if FC_VERSION >= 21301
    FcConfigDestroy(config); // a current configuration holds a reference of its own
#else
    if (!ready)
        FcConfigDestroy(config);
#endif
    return ready;
#else
    return false;
#endif
}

void setDefaultFont() {
    // Scripts that need shaping (Arabic, Indic and the like) are still shaped: Qt honours the
    // preference only where the script does not require it.
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    QGuiApplication::setFont(font);
}
