// The client's own font configuration: the faces it offers, what generic names and bold resolve
// to, the rendering settings, and when it steps aside for the system's.
#include "platform/Platform.h"

#include <QtTest>
#include <fontconfig/fontconfig.h>

namespace {
QString value(FcPattern *p, const char *object) {
    FcChar8 *s = nullptr;
    return FcPatternGetString(p, object, 0, &s) == FcResultMatch ? QString::fromUtf8(reinterpret_cast<char *>(s))
                                                                 : QString();
}

// The face fontconfig picks for a family and weight, asked for as Qt asks.
FcPattern *match(const QString &family, bool bold = false) {
    FcPattern *p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern *found = FcFontMatch(nullptr, p, &result);
    FcPatternDestroy(p);
    return found;
}
} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    // fontconfig keeps its configuration and caches for the life of the process; handing them
    // back lets the leak checker see what the tests themselves left.
    void cleanupTestCase() { FcFini(); }

    // Runs first: nothing of fontconfig has started yet.
    void aUsersOwnConfigurationWins() {
        qputenv("FONTCONFIG_FILE", "/nonexistent/fonts.conf");
        QVERIFY(!prepareFonts());
        qunsetenv("FONTCONFIG_FILE");
    }

    void onlyTheClientsFacesAreOffered() {
        QVERIFY2(prepareFonts(), "the client's faces (fonts-noto-cjk, fonts-dejavu-core) are installed");
        FcPattern *all = FcPatternCreate();
        FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr);
        FcFontSet *set = FcFontList(nullptr, all, objects);
        QSet<QString> families;
        bool sansBoldFile = false;
        for (int i = 0; i < set->nfont; ++i) {
            families.insert(value(set->fonts[i], FC_FAMILY));
            sansBoldFile |= value(set->fonts[i], FC_FILE).contains(QLatin1String("NotoSansCJK-Bold"));
        }
        FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(all);
        QVERIFY(families.contains(QStringLiteral("Noto Sans CJK JP")));
        QVERIFY(families.contains(QStringLiteral("Noto Serif CJK JP")));
        QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
        for (const QString &f : families)
            QVERIFY2(f.startsWith(QLatin1String("Noto Sans CJK JP")) ||
                         f.startsWith(QLatin1String("Noto Serif CJK JP")) ||
                         f.startsWith(QLatin1String("DejaVu Sans")) || f == QLatin1String("Noto Color Emoji"),
                     qPrintable(f));
        QVERIFY(!sansBoldFile);
    }

    void requestsResolveToTheJapaneseFace_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("style");
        QTest::newRow("the face by name") << "Noto Sans CJK JP" << false << "Noto Sans CJK JP"
                                          << "Regular";
        QTest::newRow("bold from the regular face") << "Noto Sans CJK JP" << true << "Noto Sans CJK JP"
                                                    << "Regular";
        QTest::newRow("Qt's default family") << "Sans Serif" << false << "Noto Sans CJK JP"
                                             << "Regular";
        QTest::newRow("sans-serif") << "sans-serif" << false << "Noto Sans CJK JP"
                                    << "Regular";
        QTest::newRow("an unknown family") << "Helvetica" << false << "Noto Sans CJK JP"
                                           << "Regular";
        QTest::newRow("the pieces' face, bold") << "Noto Serif CJK JP" << true << "Noto Serif CJK JP"
                                                << "Bold";
    }
    void requestsResolveToTheJapaneseFace() {
        QFETCH(QString, request);
        QFETCH(bool, bold);
        QFETCH(QString, family);
        QFETCH(QString, style);
        FcPattern *found = match(request, bold);
        QVERIFY(found);
        QCOMPARE(value(found, FC_FAMILY), family);
        QCOMPARE(value(found, FC_STYLE), style);
        FcPatternDestroy(found);
    }

    // The settings Debian ships: antialiased, slightly hinted, no sub-pixel order.
    void renderingSettingsAreTheSystemDefaults() {
        FcPattern *found = match(QStringLiteral("Noto Sans CJK JP"));
        QVERIFY(found);
        FcBool on = FcFalse;
        int n = -1;
        QCOMPARE(FcPatternGetBool(found, FC_ANTIALIAS, 0, &on), FcResultMatch);
        QVERIFY(on);
        QCOMPARE(FcPatternGetInteger(found, FC_HINT_STYLE, 0, &n), FcResultMatch);
        QCOMPARE(n, int(FC_HINT_SLIGHT));
        QCOMPARE(FcPatternGetInteger(found, FC_RGBA, 0, &n), FcResultMatch);
        QCOMPARE(n, int(FC_RGBA_NONE));
        FcPatternDestroy(found);
    }

    // A sign the Japanese face lacks still has a face that draws it.
    void theCrossHasAFace() {
        FcPattern *p = FcNameParse(reinterpret_cast<const FcChar8 *>("Noto Sans CJK JP"));
        FcCharSet *cs = FcCharSetCreate();
        FcCharSetAddChar(cs, 0x2715);
        FcPatternAddCharSet(p, FC_CHARSET, cs);
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult result = FcResultNoMatch;
        FcFontSet *sorted = FcFontSort(nullptr, p, FcFalse, nullptr, &result);
        QVERIFY(sorted);
        bool drawn = false;
        for (int i = 0; i < sorted->nfont && !drawn; ++i) {
            FcCharSet *has = nullptr;
            drawn = FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
                    FcCharSetHasChar(has, 0x2715);
        }
        FcFontSetDestroy(sorted);
        FcCharSetDestroy(cs);
        FcPatternDestroy(p);
        QVERIFY(drawn);
    }
};

QTEST_APPLESS_MAIN(TestFonts)
#include "test_fonts.moc"
