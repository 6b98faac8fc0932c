#pragma once
// Our INI reader/writer with the usual profile semantics: Windows-1252
// text, CR LF line ends, section and key names compared without case, the
// first section and the first key of a name win, values read up to 2047
// characters. A value never spans lines, so it cannot create another key.
#include <QList>
#include <QString>

#include <optional>

class TFichierIni {
public:
    // Longest value a read returns.
    static constexpr int LongueurMax = 2047;

    // Reads the file. False when it does not exist or cannot be read (the
    // content is then empty).
    bool Charge(const QString& chemin);
    // Reads a text already decoded.
    void LitTexte(const QString& texte);

    // The value of a key, or nothing when the section or the key is missing.
    std::optional<QString> Valeur(const QString& section, const QString& cle) const;
    QString Lit(const QString& section, const QString& cle, const QString& absent = {}) const;
    // Integer in the platform's conversion: optional sign, decimal, or
    // hexadecimal after "$" or "0x". Missing or invalid text gives absent.
    qint64 LitEntier(const QString& section, const QString& cle, qint64 absent) const;

    // Sets a key (the first of that name), adding the section or the key at
    // the end when missing.
    void Ecrit(const QString& section, const QString& cle, const QString& valeur);
    // A line kept as it is (comment, blank) at the end of the current text.
    void AjouteLigne(const QString& ligne);

    // The whole text, lines ended by CR LF.
    QString Texte() const;
    // Writes the whole file at once (temporary file renamed over it).
    bool Sauve(const QString& chemin) const;

    // The platform's integer conversion of a text; nothing when invalid.
    static std::optional<qint64> Entier(const QString& texte);
    // Lenient number of one word: empty or invalid gives 0; "$", "0x" or a
    // trailing "H" mean hexadecimal.
    static qint64 NombreSouple(const QString& mot);
    // The value as written after "=": line breaks and control characters
    // become blanks; quoted when the reader would otherwise trim or unquote it.
    static QString ValeurEcrite(const QString& valeur);

private:
    struct Ligne {
        QString section;   // section this line belongs to ("" before the first)
        QString cle;       // empty for a line that is not a key
        QString valeur;
        QString brute;     // the line itself when it is not a key
        bool estSection = false;
    };
    QList<Ligne> m_lignes;
};
