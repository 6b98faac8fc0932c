#pragma once
// The phone settings of the options window: the voice application's
// settings word (Sonavrel) and what the window says of each application.
#include <QString>
#include <QtGlobal>

// The voice application's settings, as kept in the word Sonavrel: bits 0-3
// the sound threshold in dB divided by 2, bit 4 echo of the statements
// understood, bit 5 echo of those not understood, bit 6 the action coding
// shown, bit 7 quit at the end of a visit, bit 9 erase the former visits
// before saving.
struct TReglagesSonavrel {
    int seuil = 0;            // dB, 0 to 30 by steps of 2
    bool echoCompris = false;
    bool echoNonCompris = false;
    bool codage = false;
    bool quitter = false;
    bool effacer = false;

    static TReglagesSonavrel Depuis(quint16 mot);
    // The word: these bits only, every other bit cleared.
    quint16 Mot() const;
    bool operator==(const TReglagesSonavrel&) const = default;
};

// The description of the application chosen (0 none, 1 Sonavrel,
// 2 Quillaro, 3 Trevalon): "L'application " + text + "\rcommunique " +
// channel, or "Téléphone non utilisé".
QString DescriptionApplication(int choix);

// The help page of an application: page, folder and application of
// OuvrirAide. Empty page for none.
struct TAideApplication {
    QString page;
    QString dossier;
    QString application;
};
TAideApplication AideApplication(int choix);
