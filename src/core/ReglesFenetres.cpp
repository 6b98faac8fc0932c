/*
 * Computes the values behind the small windows from plain inputs, each function on its own with no
 * shared state. Message captions, title colours, minimum widths and Escape answers are chosen by
 * message kind. The waiting window's background, advice line and width come from its strings.
 * Typed text is filtered by a refused set and a digits-only option. Choice lists are split on "|",
 * and the month/day picker gets its day counts, year stepping and packed date here.
 */
#include "core/ReglesFenetres.h"

#include "core/Dialogue.h"
#include "core/LectureNombre.h"
#include "core/Textes.h"

QString TitreMessage(int kind, const QString& title)
{
    QString caption;
    switch (kind) {
    case MsgInformation: caption = QStringLiteral(" Information"); break;
    case MsgAvertissement: caption = QStringLiteral(" Avertissement"); break;
    case MsgErreur: caption = QStringLiteral(" Erreur"); break;
    default: caption = QStringLiteral(" Question"); break;
    }
    // An empty title gives the kind's caption alone, so the leading blank of " Information" is
    // kept.
    if (title.isEmpty())
        return caption;
    // A title beginning with a blank replaces the caption and loses its outer blanks: " Mon titre"
    // gives "Mon titre". Otherwise MsgErreur with "Mon titre" gives " Erreur Mon titre".
    if (title.startsWith(QLatin1Char(' ')))
        return title.trimmed();
    return caption + QLatin1Char(' ') + title;
}

quint32 CouleurTitreMessage(int kind)
{
    switch (kind) {
    case MsgInformation: return 0xD0FFD0;
    case MsgAvertissement: return 0x88C4FF;
    case MsgErreur: return 0x0000FF;
    default: return 0xFEFF80;
    }
}

int LargeurMiniMessage(int kind)
{
    switch (kind) {
    case MsgQuestion: return 200;
    case MsgQuestionAnnuler: return 280;
    default: return 100;
    }
}

int ReponseSansBouton(int kind)
{
    switch (kind) {
    case MsgQuestion: return RepNon;
    case MsgQuestionAnnuler: return RepAnnuler;
    default: return RepOk;
    }
}

quint32 FondAttente(const QString& b)
{
    if (b == QLatin1String("B"))
        return 0xFF0000;
    if (b == QLatin1String("R"))
        return 0x0000FF;
    if (b == QLatin1String("V"))
        return 0x00FF00;
    return 0xC0DCC0;
}

QString ConseilAttente(const QString& b)
{
    // A single character and anything over 100 characters both give an empty advice line.
    if (b.size() >= 2 && b.size() <= 100)
        return b + QLatin1String("..");
    return {};
}

int LargeurAttente(const QString& a)
{
    // Texts under 7 characters get a fixed 135. From 7 on, the width is 22 per character: 7 gives
    // 154 and 10 gives 220.
    return a.size() < 7 ? 135 : 22 * int(a.size());
}

QString CaracteresInterdits()
{
    return QStringLiteral("²&~\"#'{[-|è`_\\ç^à@)]=}¨?,.;/:§!%ùµ*£$¤");
}

QString InterditsSaisie(int options, const QString& forbidden)
{
    return (options & SaisieNomsInterdits) ? CaracteresInterdits() : forbidden;
}

QString FiltreSaisie(const QString& text, int options, const QString& interdits)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (interdits.contains(c))
            continue;
        // Both filters apply to every character. A character must be outside the refused set and,
        // with SaisieChiffres, also be an ASCII digit.
        if ((options & SaisieChiffres) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            continue;
        out += c;
    }
    return out;
}

QString ResultatSaisie(const QString& text)
{
    // Only one comma goes: "a,," gives "a,".
    return text.endsWith(QLatin1Char(',')) ? text.chopped(1) : text;
}

QStringList EntreesChoix(const QString& chx)
{
    QStringList l = chx.split(QLatin1Char('|'));
    // Splitting "a|b|" leaves an empty last part, which is dropped. An empty chx gives an empty
    // list, but inner empty entries such as the middle one of "a||b" stay.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

int ValChoix(const QString& item)
{
    // Word 1 with default options, so tab, space, comma, colon and semicolon end it: "12 Paris"
    // and "12,Paris" both give the word "12".
    const QString mot = Mot(1, item, 0);
    if (mot.isEmpty())
        return -1;
    return TexteVersNombre(mot, false);
}

int JoursDansMois(int mois, int anOffset)
{
    switch (mois) {
    // Leap years are taken from the year offset alone: every multiple of 4 gives February 29 days.
    // Month 0 (none chosen) offers 30.
    case 2: return anOffset % 4 == 0 ? 29 : 28;
    case 0:
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

int AnneePrecedenteSelecteur(int anOffset, int anCourant, bool miniDelta)
{
    const int an = anOffset - 1;
    // The lowest allowed offset is the current one minus 5, or minus 1 with miniDelta. With
    // current 24, going back from 19 gives 18, which is below 19, so the result wraps to 25. With
    // miniDelta, going back from 23 gives 22, below 23, so it wraps to 24.
    if (an < anCourant - (miniDelta ? 1 : 5))
        return miniDelta ? anCourant : anCourant + 1;
    return an;
}

TJourDate DateSelecteur(int jour, int mois, int anOffset)
{
    // The date is packed as day + 32 × month + 512 × year offset. Day 15, month 3, offset 24 gives
    // 15 + 96 + 12288 = 12399. Month 0 and offsets outside 15–99 add nothing.
    int d = jour > 0 ? jour : 1;
    if (mois > 0)
        d += 32 * mois;
    if (anOffset >= 15 && anOffset <= 99)
        d += 512 * anOffset;
    return TJourDate(d);
}
