// Day dates: packing, validity window, text forms and parsing, day of
// year, durations and the start-up clock check.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/JourDate.h"

#include <QTest>

namespace {

// The date the injected clock reports, handed to PoseHorloge through Horloge so a test can choose
// it.
QDate g_horloge;
QDate Horloge() { return g_horloge; }

} // namespace

class TestJourDate : public QObject {
    Q_OBJECT
private slots:
    // Every test starts with today pinned to 15 June 2025, and many expected values below depend
    // on it.
    void init() { FixeDate(2025, 6, 15); }

    void empaquetage()
    {
        // A day packs as (year − 2000) << 9 | month << 5 | day. 1 January 2000 is 0 | 32 | 1 = 33,
        // and 31 December 2127 is 127 << 9 | 12 << 5 | 31 = 0xFF9F. An invalid QDate packs as 0.
        QCOMPARE(DateVersJour(QDate(2024, 3, 15)), TJourDate((24 << 9) | (3 << 5) | 15));
        QCOMPARE(DateVersJour(QDate(2000, 1, 1)), TJourDate(33));
        QCOMPARE(DateVersJour(QDate(2127, 12, 31)), TJourDate(0xFF9F));
        QCOMPARE(DateVersJour(QDate()), TJourDate(0));
        // Integer order is chronological.
        QVERIFY(DateVersJour(QDate(2024, 12, 31)) < DateVersJour(QDate(2025, 1, 1)));
        QVERIFY(DateVersJour(QDate(2025, 1, 31)) < DateVersJour(QDate(2025, 2, 1)));
        // Today's parts follow the pinned date.
        QCOMPARE(AnCourant(), quint8(25));
        QCOMPARE(AnCourantComplet(), 2025);
        QCOMPARE(JourDuMois(), quint8(15));
        QCOMPARE(MoisCourant(), quint8(6));
        QCOMPARE(AnneeTexte(), QStringLiteral("2025"));
        QCOMPARE(AnneePrecedenteTexte(), QStringLiteral("2024"));
        QCOMPARE(TexteAnnee(J(2019, 4, 2)), QStringLiteral("2019"));
    }

    void aujourdhuiSansDateFixe()
    {
        // With the fixed date on, Aujourdhui returns the day set by PoseDateTravail. With it off,
        // Aujourdhui returns the pinned clock date.
        FixeDate(2025, 6, 15);
        PoseDateTravail(J(2024, 1, 2));
        QCOMPARE(Aujourdhui(), J(2024, 1, 2));
        PoseDateFixe(false);
        QCOMPARE(Aujourdhui(), J(2025, 6, 15));
        PoseDateFixe(true);
        // 6500 is 12 << 9 | 11 << 5 | 4.
        PoseDateTravail(6500); // 4 November 2012 and before: the clock wins
        QCOMPARE(Aujourdhui(), J(2025, 6, 15));
    }

    void jourVersDate_data()
    {
        QTest::addColumn<int>("jour");
        QTest::addColumn<QDate>("attendu");
        // A packed day that is not a real calendar date, or 0, converts to today's date instead.
        QTest::newRow("ordinaire") << int(J(2024, 3, 15)) << QDate(2024, 3, 15);
        QTest::newRow("29 fevrier bissextile") << int(J(2024, 2, 29)) << QDate(2024, 2, 29);
        QTest::newRow("29 fevrier commun") << int(J(2025, 2, 29)) << QDate(2025, 6, 15);
        QTest::newRow("31 avril") << int(J(2025, 4, 31)) << QDate(2025, 6, 15);
        QTest::newRow("jour 0") << int(J(2025, 4, 0)) << QDate(2025, 6, 15);
        QTest::newRow("mois 13") << int(J(2025, 13, 1)) << QDate(2025, 6, 15);
        QTest::newRow("zero") << 0 << QDate(2025, 6, 15);
    }
    void jourVersDate()
    {
        QFETCH(int, jour);
        QFETCH(QDate, attendu);
        QCOMPARE(JourVersDate(TJourDate(jour)), attendu);
    }

    void dateValide_data()
    {
        QTest::addColumn<int>("jour");
        QTest::addColumn<bool>("valide");
        // With today in 2025, the years 2020 to 2026 are accepted. Day 1 to 31 and month 1 to 12
        // are checked, but not the calendar, so 29 February 2025 and 31 April pass.
        QTest::newRow("2019") << int(J(2019, 12, 31)) << false;
        QTest::newRow("2020") << int(J(2020, 1, 1)) << true;
        QTest::newRow("2025") << int(J(2025, 6, 15)) << true;
        QTest::newRow("2026") << int(J(2026, 12, 31)) << true;
        QTest::newRow("2027") << int(J(2027, 1, 1)) << false;
        QTest::newRow("29 fevrier 2025") << int(J(2025, 2, 29)) << true;
        QTest::newRow("31 avril") << int(J(2025, 4, 31)) << true;
        QTest::newRow("jour 0") << int(J(2025, 3, 0)) << false;
        QTest::newRow("mois 0") << int(J(2025, 0, 3)) << false;
        QTest::newRow("mois 13") << int(J(2025, 13, 3)) << false;
        QTest::newRow("zero") << 0 << false;
    }
    void dateValide()
    {
        QFETCH(int, jour);
        QFETCH(bool, valide);
        ScriptedDialogue ui;
        QCOMPARE(DateValide(TJourDate(jour)), valide);
        // Both forms must agree, and only the second may show a message.
        QCOMPARE(DateValide(TJourDate(jour), true), valide);
        // Only a non-zero invalid date is reported.
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), (valide || jour == 0) ? 0 : 1);
    }

    void dateValideMessageEtFenetreMobile()
    {
        ScriptedDialogue ui;
        QVERIFY(!DateValide(J(2019, 3, 1), true));
        QCOMPARE(ui.echanges().size(), 1);
        QCOMPARE(ui.echanges().first().kind, int(MsgErreur));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("1/3/2019 n'est pas une date correcte"));
        // The window moves with today.
        FixeDate(2024, 1, 10);
        QVERIFY(DateValide(J(2019, 3, 1)));
        QVERIFY(!DateValide(J(2026, 1, 1)));
    }

    void dateTexte_data()
    {
        QTest::addColumn<int>("jour");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<bool>("pad");
        QTest::addColumn<QString>("attendu");
        // Modes 0 to 7 give the forms in list order: numeric, spelled month, spelled without year,
        // day alone, day and month, two-digit year, "//" before the year, day alone. Day 1 becomes
        // "1er" wherever the month is spelled.
        const int j15 = J(2024, 3, 15), j1 = J(2024, 3, 1), j5 = J(2005, 11, 5);
        const QStringList pour15 = {"15/3/2024", "15 Mars 2024", "15 Mars ", "15", "15/3", "15/3/24", "15 Mars //2024", "15"};
        const QStringList pour1 = {"1/3/2024", "1er Mars 2024", "1er Mars ", "1", "1/3", "1/3/24", "1er Mars //2024", "1"};
        for (int mode = 0; mode < 8; ++mode) {
            QTest::addRow("15 mars mode %d", mode) << j15 << mode << "/" << false << pour15[mode];
            QTest::addRow("1er mars mode %d", mode) << j1 << mode << "/" << false << pour1[mode];
        }
        // An unknown mode falls back to the day alone.
        QTest::newRow("mode 255") << j15 << 255 << "/" << false << "15";
        // The padding flag adds leading zeros to day and month. Without it, mode 5 writes the year
        // 2005 as "5".
        QTest::newRow("zeros mode 0") << j1 << 0 << "/" << true << "01/03/2024";
        QTest::newRow("zeros mode 1") << j5 << 1 << "/" << true << "05 Novembre 2005";
        QTest::newRow("zeros mode 4") << j5 << 4 << "/" << true << "05/11";
        QTest::newRow("mode 5 annee courte") << j5 << 5 << "/" << false << "5/11/5";
        QTest::newRow("tiret mode 0") << j15 << 0 << "-" << false << "15-3-2024";
        QTest::newRow("tiret mode 5") << j15 << 5 << "-" << true << "15-03-24";
        QTest::newRow("aout sans accent") << int(J(2025, 8, 2)) << 1 << "/" << false << "2 Aout 2025";
        QTest::newRow("fevrier") << int(J(2025, 2, 2)) << 1 << "/" << false << "2 Février 2025";
        // A month outside 1 to 12 is written "?". The zero day gives day 0, month "?" and year
        // 2000.
        QTest::newRow("zero") << 0 << 0 << "/" << false << "0/?/2000";
        QTest::newRow("mois 13 mode 0") << int(J(2024, 13, 15)) << 0 << "/" << false << "15/?/2024";
        QTest::newRow("mois 13 mode 1") << int(J(2024, 13, 15)) << 1 << "/" << false << "15 ? 2024";
        QTest::newRow("mois 0 mode 6") << int(J(2024, 0, 1)) << 6 << "/" << false << "1er ? //2024";
    }
    void dateTexte()
    {
        QFETCH(int, jour);
        QFETCH(int, mode);
        QFETCH(QString, sep);
        QFETCH(bool, pad);
        QFETCH(QString, attendu);
        QCOMPARE(DateTexte(TJourDate(jour), mode, sep.at(0), pad), attendu);
    }

    void texteVersDate_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("attendu");
        // The years "24" and "99" become 2024 and 2099, and a year longer than four digits keeps
        // its first four. Any refused part makes the whole result 0.
        QTest::newRow("barres") << "1/3/2024" << int(J(2024, 3, 1));
        QTest::newRow("en lettres 1er") << "1er Mars 2024" << int(J(2024, 3, 1));
        QTest::newRow("zeros annee courte") << "15/03/24" << int(J(2024, 3, 15));
        QTest::newRow("2099") << "31/12/99" << int(J(2099, 12, 31));
        QTest::newRow("annee longue tronquee") << "2/5/20251" << int(J(2025, 5, 2));
        QTest::newRow("annee 2014") << "1/3/2014" << 0;
        QTest::newRow("jour 32") << "32/1/2024" << 0;
        QTest::newRow("jour 0") << "0/1/2024" << 0;
        QTest::newRow("mois 13") << "1/13/2024" << 0;
        QTest::newRow("sans annee") << "1/3" << 0;
        QTest::newRow("annee vide") << "1/3/" << 0;
        QTest::newRow("jour illisible") << "x/3/2024" << 0;
        QTest::newRow("annee illisible") << "1/3/20ab" << 0;
        // Blanks and tabs between parts are skipped. Month names must match case exactly: "mars"
        // leaves month 0 but keeps day and year, and an unreadable day word likewise gives day 0.
        QTest::newRow("en lettres") << "15 Mars 2024" << int(J(2024, 3, 15));
        QTest::newRow("tabulations et espaces") << "  15\tDécembre   2025 " << int(J(2025, 12, 15));
        QTest::newRow("mois inconnu") << "15 mars 2024" << int(J(2024, 0, 15));
        QTest::newRow("jour en lettres") << "premier Mars 2024" << int(J(2024, 3, 0));
        QTest::newRow("jour 45 refuse") << "45 Mars 2024" << 0;
        // A lone day gives year 2000 and month 0.
        QTest::newRow("sans mois") << "15" << int(J(2000, 0, 15));
        QTest::newRow("vide") << "" << 0;
    }
    void texteVersDate()
    {
        QFETCH(QString, texte);
        QFETCH(int, attendu);
        QCOMPARE(int(TexteVersDate(texte)), attendu);
        // TexteDateValide holds only when parsing gives a non-zero day that DateValide also
        // accepts.
        QCOMPARE(TexteDateValide(texte), attendu != 0 && DateValide(TJourDate(attendu)));
    }

    void texteAllerRetour()
    {
        // Every text form that carries a year reads back as the same day.
        for (TJourDate d : {J(2024, 3, 1), J(2025, 12, 31), J(2026, 2, 28)}) {
            // Modes 0, 1 and 5, padded or not, carry day, month and year, so each must read back
            // as the same day.
            QCOMPARE(TexteVersDate(DateTexte(d, 0)), d);
            QCOMPARE(TexteVersDate(DateTexte(d, 0, u'/', true)), d);
            QCOMPARE(TexteVersDate(DateTexte(d, 1)), d);
            QCOMPARE(TexteVersDate(DateTexte(d, 5)), d);
        }
        QVERIFY(TexteDateValide(QStringLiteral("1/3/2024")));
        QVERIFY(!TexteDateValide(QStringLiteral("1/3/2019")));
    }

    void nomJour_data()
    {
        QTest::addColumn<int>("jour");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("attendu");
        // The flags combine: 1 for the short name, 2 for a trailing space, 4 for lowercase and 8
        // for padding. Flag 7 is short, lowercase and spaced, giving "dim ".
        const int vendredi = J(2024, 3, 15), dimanche = J(2025, 6, 15), mercredi = J(2025, 6, 11);
        QTest::newRow("plein") << vendredi << 0 << "Vendredi";
        QTest::newRow("court") << vendredi << 1 << "Ven";
        QTest::newRow("espace") << vendredi << 2 << "Vendredi ";
        QTest::newRow("minuscule") << vendredi << 4 << "vendredi";
        QTest::newRow("aligne vendredi") << vendredi << 8 << "Vendredi   ";
        QTest::newRow("aligne dimanche") << dimanche << 8 << "Dimanche ";
        QTest::newRow("aligne mercredi") << mercredi << 8 << "Mercredi   ";
        QTest::newRow("court minuscule espace") << dimanche << 7 << "dim ";
        QTest::newRow("lundi") << int(J(2025, 6, 16)) << 6 << "lundi ";
        QTest::newRow("samedi") << int(J(2025, 6, 14)) << 0 << "Samedi";
        // A day outside the validity window, a day not in the calendar, or 0 gives an empty name.
        QTest::newRow("hors fenetre") << int(J(2019, 6, 14)) << 0 << "";
        QTest::newRow("pas un jour du calendrier") << int(J(2025, 4, 31)) << 0 << "";
        QTest::newRow("zero") << 0 << 0 << "";
    }
    void nomJour()
    {
        QFETCH(int, jour);
        QFETCH(int, flags);
        QFETCH(QString, attendu);
        QCOMPARE(NomJour(TJourDate(jour), flags), attendu);
    }

    void nomsEtFormesCourtes()
    {
        // The text overload parses the date first, and unreadable text gives an empty name.
        QCOMPARE(NomJour(QStringLiteral("15/3/2024"), 1), QStringLiteral("Ven"));
        QCOMPARE(NomJour(QStringLiteral("n'importe quoi")), QString());
        // JourEtDate writes the lowercase day name, two spaces, then the date in the given mode.
        // The last argument shortens the name.
        QCOMPARE(JourEtDate(J(2024, 3, 15), 1), QStringLiteral("vendredi  15 Mars 2024"));
        QCOMPARE(JourEtDate(J(2024, 3, 1), 0, u'/', true, true), QStringLiteral("ven  01/03/2024"));
        QCOMPARE(NomMois(1), QStringLiteral("Janvier"));
        QCOMPARE(NomMois(8), QStringLiteral("Aout"));
        QCOMPARE(NomMois(12), QStringLiteral("Décembre"));
        // A month out of range gives its number in angle brackets.
        QCOMPARE(NomMois(0), QStringLiteral("<0>"));
        QCOMPARE(NomMois(13), QStringLiteral("<13>"));
        // DateCourte writes day then month, two digits each. With day 0 it uses the QDate argument
        // instead.
        QCOMPARE(DateCourte(J(2024, 3, 1)), QStringLiteral("0103"));
        QCOMPARE(DateCourte(0, QDate(2024, 12, 25)), QStringLiteral("2512"));
        // DateSysteme follows the pinned date, and its flag drops the slashes.
        QCOMPARE(DateSysteme(), QStringLiteral("15/06/2025"));
        QCOMPARE(DateSysteme(true), QStringLiteral("15062025"));
        // The plural "s" appears only from 2 on.
        QCOMPARE(Pluriel(0), QString());
        QCOMPARE(Pluriel(1), QString());
        QCOMPARE(Pluriel(2), QStringLiteral("s"));
    }

    void quantieme_data()
    {
        QTest::addColumn<int>("jour");
        QTest::addColumn<int>("quantieme");
        // The day of year counts from 0, so 31 December is 365 in a leap year. An invalid month
        // gives 0.
        QTest::newRow("1er janvier") << int(J(2024, 1, 1)) << 0;
        QTest::newRow("1er fevrier") << int(J(2025, 2, 1)) << 31;
        QTest::newRow("29 fevrier") << int(J(2024, 2, 29)) << 59;
        QTest::newRow("1er mars bissextile") << int(J(2024, 3, 1)) << 60;
        QTest::newRow("1er mars commun") << int(J(2025, 3, 1)) << 59;
        QTest::newRow("31 decembre bissextile") << int(J(2024, 12, 31)) << 365;
        QTest::newRow("31 decembre commun") << int(J(2025, 12, 31)) << 364;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("mois 13") << int(J(2025, 13, 2)) << 0;
    }
    void quantieme()
    {
        QFETCH(int, jour);
        QFETCH(int, quantieme);
        QCOMPARE(QuantiemeDe(TJourDate(jour)), quantieme);
    }

    void quantiemeInverse()
    {
        for (int an : {2024, 2025}) {
            for (QDate d(an, 1, 1); d.year() == an; d = d.addDays(1)) {
                const TJourDate j = DateVersJour(d);
                QCOMPARE(QuantiemeDe(j), d.dayOfYear() - 1);
                // DateDuQuantieme takes its year from the reference day, so a June reference of
                // the same year reverses QuantiemeDe.
                QCOMPARE(DateDuQuantieme(QuantiemeDe(j), J(an, 6, 1)), j);
            }
        }
        QCOMPARE(DateDuQuantieme(365, J(2024, 5, 5)), J(2024, 12, 31));
        // In a common year 365 is already 1 January of the next year, and counting on reaches 31
        // January at 395.
        QCOMPARE(DateDuQuantieme(365, J(2025, 5, 5)), J(2026, 1, 1));
        QCOMPARE(DateDuQuantieme(395, J(2025, 5, 5)), J(2026, 1, 31));
        // Past January of the next year, or before the year: the year alone.
        QCOMPARE(DateDuQuantieme(396, J(2025, 5, 5)), TJourDate(25 << 9));
        QCOMPARE(DateDuQuantieme(-1, J(2025, 5, 5)), TJourDate(25 << 9));
    }

    void ecartEtAjout()
    {
        // EcartJours ignores order: 1 March back to 28 February is still 1 day. All of 2024 is 366
        // days.
        QCOMPARE(EcartJours(J(2024, 2, 28), J(2024, 3, 1)), 2);
        QCOMPARE(EcartJours(J(2025, 3, 1), J(2025, 2, 28)), 1);
        QCOMPARE(EcartJours(J(2024, 1, 1), J(2025, 1, 1)), 366);
        TJourDate d = J(2024, 12, 31);
        AjouteJours(d, 1);
        QCOMPARE(d, J(2025, 1, 1));
        // 307 days back from 1 January 2025 lands on 29 February 2024, across the leap day.
        AjouteJours(d, -307);
        QCOMPARE(d, J(2024, 2, 29));
        // n = 0 leaves even an impossible day untouched.
        d = J(2025, 2, 29);
        AjouteJours(d, 0);
        QCOMPARE(d, J(2025, 2, 29));
    }

    void dureeTexte_data()
    {
        QTest::addColumn<bool>("preposition");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("attendu");
        // Durations count from the pinned 15 June 2025. Without the preposition, today gives empty
        // text and other spans lose the leading word and space. 30 days stay in days, a full month
        // switches to months, and future dates use "dans".
        QTest::newRow("aujourd'hui") << true << QDate(2025, 6, 15) << " aujourd'hui";
        QTest::newRow("aujourd'hui sans") << false << QDate(2025, 6, 15) << "";
        QTest::newRow("hier") << true << QDate(2025, 6, 14) << " depuis 1 jour ";
        QTest::newRow("dix jours") << true << QDate(2025, 6, 5) << " depuis 10 jours ";
        QTest::newRow("presque un mois") << false << QDate(2025, 5, 16) << "30 jours ";
        QTest::newRow("un mois") << true << QDate(2025, 5, 15) << " depuis 1 mois ";
        QTest::newRow("un an") << true << QDate(2024, 6, 15) << " depuis 1 an ";
        QTest::newRow("ans et mois") << false << QDate(2023, 3, 1) << "2 ans 3 mois ";
        QTest::newRow("futur jours") << true << QDate(2025, 6, 20) << " dans 5 jours ";
        QTest::newRow("futur an et mois") << true << QDate(2026, 8, 15) << " dans 1 an 2 mois ";
    }
    void dureeTexte()
    {
        QFETCH(bool, preposition);
        QFETCH(QDate, date);
        QFETCH(QString, attendu);
        QCOMPARE(DureeTexte(preposition, date), attendu);
    }

    void ageTexte_data()
    {
        QTest::addColumn<int>("jour");
        QTest::addColumn<bool>("court");
        QTest::addColumn<QString>("attendu");
        // Ages count up to the pinned date. Below a month they are in days, otherwise in whole
        // months even past a year: 20 May 2024 gives 12 months. The short form puts "m" or "j"
        // right after the number.
        QTest::newRow("mois") << int(J(2025, 3, 15)) << false << "3 mois";
        QTest::newRow("mois court") << int(J(2025, 3, 15)) << true << "3m";
        QTest::newRow("plus d'un an") << int(J(2024, 5, 20)) << false << "12 mois";
        QTest::newRow("un jour") << int(J(2025, 6, 14)) << false << "1 jour";
        QTest::newRow("jours") << int(J(2025, 6, 1)) << false << "14 jours";
        QTest::newRow("jours court") << int(J(2025, 6, 1)) << true << "14j";
        QTest::newRow("aujourd'hui") << int(J(2025, 6, 15)) << false << "0 jour";
    }
    void ageTexte()
    {
        QFETCH(int, jour);
        QFETCH(bool, court);
        QFETCH(QString, attendu);
        QCOMPARE(AgeTexte(TJourDate(jour), court), attendu);
    }

    void controleDateSysteme_data()
    {
        QTest::addColumn<QDate>("horloge");
        QTest::addColumn<int>("reponse"); // 0: no question expected
        QTest::addColumn<bool>("resultat");
        QTest::addColumn<QString>("date");
        // A clock in 1999 or earlier must raise the question, while 2025 and the last packable day
        // pass without one.
        QTest::newRow("horloge juste") << QDate(2025, 3, 4) << 0 << true << "";
        QTest::newRow("fin des dates") << QDate(2127, 12, 31) << 0 << true << "";
        QTest::newRow("1970 continuer") << QDate(1970, 1, 1) << int(RepOui) << true << "1/1/1970";
        QTest::newRow("1970 arreter") << QDate(1970, 1, 1) << int(RepNon) << false << "1/1/1970";
        QTest::newRow("1930") << QDate(1930, 5, 2) << int(RepNon) << false << "2/5/1930";
        QTest::newRow("1999") << QDate(1999, 12, 31) << int(RepNon) << false << "31/12/1999";
    }
    void controleDateSysteme()
    {
        QFETCH(QDate, horloge);
        QFETCH(int, reponse);
        QFETCH(bool, resultat);
        QFETCH(QString, date);
        g_horloge = horloge;
        // The clock is replaced and the fixed date turned off, so today comes from g_horloge.
        PoseHorloge(&Horloge);
        PoseDateFixe(false);
        ScriptedDialogue ui;
        // The answer is queued before the check, so the question finds it ready.
        if (reponse)
            ui.repond(reponse);
        // RepOui lets the check pass despite the clock, and RepNon makes it fail.
        QCOMPARE(ControleDateSysteme(), resultat);
        if (reponse) {
            QCOMPARE(ui.echanges().size(), 1);
            QCOMPARE(ui.echanges().first().kind, int(MsgQuestion));
            QCOMPARE(ui.dernierTexte(), QStringLiteral("La date du système est incorrecte: \"%1\"\r"
                                                       "Veuillez la corriger SVP.\r\rContinuer quand même ?")
                                            .arg(date));
        } else {
            QVERIFY(ui.echanges().isEmpty());
            // When the clock passes unasked, the work date and today both become the clock's date.
            QCOMPARE(DateTravail(), DateVersJour(horloge));
            QCOMPARE(Aujourdhui(), DateVersJour(horloge));
        }
    }
};

TAVORIN_TEST(TestJourDate)
#include "TestJourDate.moc"
