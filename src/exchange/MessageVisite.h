#pragma once
// A visit sent by the phone application Trevalon as a text message (a mail
// or the text of a QR code): the code between "{" and "}" is read whole
// into groups of hives, each with its visit, before anything is stored.
// Questions (another apiary, a hive not found, new coordinates) go through
// Ui().
#include "core/JourDate.h"
#include "model/Visite.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TOBox;

// Pasted texts beyond this are refused.
constexpr int MaxMessage = 64 * 1024;

struct TGroupeMessage {
    QStringList ruches;   // names of hives of the apiary
    TVisite visite;
};

struct TMessageVisite {
    bool ok = false;
    QString erreur;               // why nothing can be stored
    QString texte;                // the text read (with the names corrected)
    QString code;                 // between "{" and the end
    TJourDate date = 0;
    TOBox* box = nullptr;         // the apiary the visits go to
    bool coordonnees = false;     // new coordinates accepted
    float latitude = 0, longitude = 0;
    QList<TGroupeMessage> groupes;
    QStringList avertissements;   // a hive named twice
    QStringList ignorees;         // hives left out by the user
};

// The apiary of the current year named exactly nom, opened if needed;
// none when there is none.
using TOuvreRucher = std::function<TOBox*(const QString& nom)>;

// The frame of the code: the error message, empty when it is sound.
QString VerifieMessage(const QString& texte);

// Reads the message for box (the current apiary). ouvre finds another
// apiary named by the message; rrDif: the different-names question may
// still be asked (it is asked once per window).
TMessageVisite LitMessage(const QString& texte, TOBox* box, const TOuvreRucher& ouvre = {}, bool* rrDif = nullptr);

// Stores the groups' visits: every hive of a group receives its visit in
// date order (a visit of the same day is replaced). The lines
// "Visite de X enregistrée" for the hives actually stored.
QStringList StockeMessage(TMessageVisite& m);

// "15/03/24" → 15 March 2024; trailing blanks, commas and points dropped.
TJourDate DateMessage(const QString& run);
