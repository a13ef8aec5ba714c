#pragma once

#include <array>
#include <memory>

#include <QString>
#include <QtGlobal>

// The language codes of the installation. The settings file may hold any 8-bit code; the ones
// without a name of their own load the German file.
enum e_sprache : quint8 {
    sprache_englisch = 0,
    sprache_deutsch,
    sprache_franzoesisch,
    sprache_italienisch,
};

// The language's code for what we add in its words (the web view's page): "fr", "it", or "de" for
// every code that loads the German file.
QString SprachKuerzel(e_sprache sprache);

inline constexpr int sprach_tabelle_laenge = 600;

// The lines of a language file, addressed by their line numbers 1 to 600.
struct a_sprach_tabelle
{
    QString &operator[](int k)
    {
        Q_ASSERT(k >= 1 && k <= sprach_tabelle_laenge);
        return zeilen[k - 1];
    }
    const QString &operator[](int k) const
    {
        Q_ASSERT(k >= 1 && k <= sprach_tabelle_laenge);
        return zeilen[k - 1];
    }

    std::array<QString, sprach_tabelle_laenge> zeilen;
};

// The texts of the configured language, read from the installation's language file.
class TSprachTabelle final
{
public:
    // Loads the file of that language from the working directory, its name in any letter case (see
    // TDateiSuche). A missing file leaves every line empty; that is no error, the display then titles
    // its columns with the database's names.
    void LadeSprachTabelle(e_sprache sprache);

    e_sprache akt_sprache = sprache_englisch;
    a_sprach_tabelle FeldText;
};

// The one language table of the process: start-up creates it before reading the settings file and
// it lives until the program ends.
extern std::unique_ptr<TSprachTabelle> SprachTabelle;
