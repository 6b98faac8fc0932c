/*
 * Converts the voice application's settings to and from one 16-bit word, and gives the options
 * window the description text and help page for each phone application choice.
 */
#include "phone/ReglagesTelephone.h"

TReglagesSonavrel TReglagesSonavrel::Depuis(quint16 mot)
{
    TReglagesSonavrel r;
    // The low four bits hold half the threshold: a word 0x35 gives seuil 5 * 2 = 10, with
    // echoCompris and echoNonCompris set.
    r.seuil = (mot & 15) * 2;
    r.echoCompris = mot & (1 << 4);
    r.echoNonCompris = mot & (1 << 5);
    r.codage = mot & (1 << 6);
    r.quitter = mot & (1 << 7);
    r.effacer = mot & (1 << 9);
    return r;
}

quint16 TReglagesSonavrel::Mot() const
{
    // Out-of-range thresholds are clamped to 0..30 and odd ones rounded down: seuil 11 writes 5,
    // read back as 10. Bit 8 is never set.
    quint16 mot = quint16(qBound(0, seuil, 30) / 2);
    if (echoCompris)
        mot |= 1 << 4;
    if (echoNonCompris)
        mot |= 1 << 5;
    if (codage)
        mot |= 1 << 6;
    if (quitter)
        mot |= 1 << 7;
    if (effacer)
        mot |= 1 << 9;
    return mot;
}

QString DescriptionApplication(int choix)
{
    QString texte;
    QString canal;
    switch (choix) {
    case 1:
        // The voice application speaks over the same link as the second.
        texte = QStringLiteral("Sonavrel");
        canal = QStringLiteral("par WiFi (TCP/IP)");
        break;
    case 2:
        texte = QStringLiteral("Quillaro\rlancée sur un téléphone sous Android");
        canal = QStringLiteral("par WiFi (TCP/IP)");
        break;
    case 3:
        texte = QStringLiteral("client/serveur Trevalon\rappelée avec tout téléphone connecté");
        canal = QStringLiteral("par mèle");
        break;
    default: return QStringLiteral("Téléphone non utilisé");
    }
    // Lines are separated by carriage returns, as in the texts above.
    return QStringLiteral("L'application ") + texte + QStringLiteral("\rcommunique ") + canal;
}

TAideApplication AideApplication(int choix)
{
    switch (choix) {
    case 1: return {QStringLiteral("Dmarrer"), QStringLiteral("doc"), QStringLiteral("Sonavrel")};
    case 2: return {QStringLiteral("Dmarrer"), QStringLiteral("doc"), QStringLiteral("Quillaro")};
    case 3: return {QStringLiteral("Usage"), QStringLiteral("Trevalon"), QString()};
    default: return {};
    }
}
