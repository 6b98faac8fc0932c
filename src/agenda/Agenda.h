#pragma once
// The personal agenda: an action list whose days are counted from the
// start ("J1", "J8", ...) laid on the days from the first day of the agenda
// to the end of its year. No widget: the window holds a TAgenda and shows
// its text.
#include "core/JourDate.h"
#include <QString>
#include <QStringList>

// A text file as the program reads plain texts: UTF-8 when valid, else
// Windows-1252. Line ends are kept.
QString LitTexteSouple(const QByteArray& octets);
bool LitFichierTexte(const QString& chemin, QString& texte);
// Writes text as Windows-1252 through a temporary file; false on failure.
bool EcritFichierTexte(const QString& chemin, const QString& texte);

class TAgenda {
public:
    // The action list (lines end with CR LF or LF).
    QString Actions;
    TJourDate dmin = 0;
    TJourDate dmax = 0;
    int Jour = 0;           // empty days put before the first day line
    QStringList sl;         // one entry per day, actions joined with "|"
    QStringList slLibres;   // free days, under their month lines
    QStringList Legend;     // title lines of the action list
    bool Tronquer = false;  // cut after the last action and add the legend
    // The agenda text, one item per line.
    QStringList Lignes;

    // Builds ("n") from the action list or re-lays ("v") the agenda's own
    // entries. Decal multiplies Jour. False when the build stopped.
    bool Trace(QChar mode, int Decal = 1);
    // Reads dmin and dmax back from the header.
    bool GetMinMax();
    bool isDateLine(int w) const;
    static bool isDateLine(const QString& ligne);
    // The header lines down to (not including) the first month line.
    QStringList Entete(TJourDate wFin) const;
    void CleanUp();
    void TronqueFin();
    void AddLegend();
    // "+1", "-1", "+7", "-7": moves the agenda by n days; false (with a
    // message) when the agenda is too short.
    bool Decale(int n);
    // Every run of four or more empty day lines keeps its first and last
    // line with "------- n jours" between them.
    void EnleveLignesInutiles();
    // The free days, as shown by "Calendrier des jours libres".
    QString JoursLibres() const { return slLibres.join(QStringLiteral("\r\n")); }
    QString Texte() const { return Lignes.join(QStringLiteral("\r\n")); }
    void PoseTexte(const QString& texte);

private:
    bool Entrees();
    void LitEntrees();
    void Pose();
    bool ADesActions(int w) const;
};
