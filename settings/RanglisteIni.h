#pragma once

#include <map>
#include <optional>
#include <span>

#include <QString>
#include <QStringList>

// A section of Rangliste.ini as its reader knows it: its name and every key it takes, which --help
// lists.
struct TIniAbschnitt
{
    QLatin1StringView name;
    std::span<const QLatin1StringView> schluessel;
};

// The display's own deployment settings: "Rangliste.ini" beside the installation's FCONFIG.DAT, in
// sections of "key = value" lines, with ";" or "#" starting a comment line. The competition software
// knows nothing of this file, and a missing one means every setting has its default.
class TRanglisteIni final
{
public:
    static QString StandardDatei() { return QStringLiteral("Rangliste.ini"); }
    // Whether the file is there, in any letter case, whatever it holds and whether it can be read.
    static bool Existiert(const QString &name = StandardDatei());

    // Reads the whole file, found regardless of the case of its name (see TDateiSuche); a line of no
    // known form, a key outside a section or a key given twice throws, naming the file and the line.
    // The text is UTF-8, or the ANSI code page where it is not.
    explicit TRanglisteIni(const QString &name = StandardDatei());

    // The file as found.
    const QString &Datei() const { return datei_; }
    bool IstVorhanden() const { return vorhanden_; }

    // Sections and keys are found regardless of case; values are trimmed of blanks.
    std::optional<QString> Wert(const QString &abschnitt, const QString &schluessel) const;
    // The value where the file gives one: an empty value counts as not given, so that every key
    // keeps its default when written without one.
    std::optional<QString> GegebenerWert(const QString &abschnitt, const QString &schluessel) const;
    // Whether the file has the section, even one without keys.
    bool HatAbschnitt(const QString &abschnitt) const { return abschnitte_.contains(abschnitt.toLower()); }
    // The keys given in a section, as written, so that a reader can reject the ones it does not know.
    QStringList Schluessel(const QString &abschnitt) const;

    // What a section's reader says of a bad value, naming the file and the section.
    [[noreturn]] void WirfFehler(const QString &abschnitt, const QString &was) const;
    // The given value "ja" or "nein", in any case; anything else throws, naming the key and its value.
    std::optional<bool> LeseJaNein(const QString &abschnitt, const QString &schluessel) const;
    // The given value as a whole number from kleinste to groesste, written in plain decimal digits: no
    // sign, no blank, no other base, as every number key of the file is written. Anything else throws
    // "<key> "<value>" ist keine <was>", where was says what the key takes.
    std::optional<int> LeseZahl(const QString &abschnitt, const QString &schluessel, int kleinste, int groesste,
                                const QString &was) const;
    // Throws for the first key in the file's section that the section does not know, regardless of case.
    void PruefeSchluessel(const TIniAbschnitt &abschnitt) const;

private:
    QString datei_;
    bool vorhanden_ = false;
    struct TEintrag
    {
        QString schluessel;
        QString wert;
    };
    std::map<QString, std::map<QString, TEintrag>> abschnitte_; // by lower-case names
};
