#pragma once
// The weight and varroa-fall graphs of the monitored hives over one year:
// scales, the options word, values and event markers read from the visits
// or from the weighing-station file, the status texts under the mouse, and
// the painting onto a 750 × 420 picture. No widget: the graph window shows
// the picture, copies and prints it.
#include <QImage>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TFigure;

// ---- Options word (configuration OptionsGraphiques) ---------------------
// Bits 0-1: decR + 1; bit 2 "Demie pesée"; bit 3 "Relier les points" of
// the weights, bit 4 of the falls; bit 7 "Voir limite tolérable"; bit 8
// "Voir limites".
struct OptionsGraphe {
    int decR = 0;              // -1 "80 kg", 0 "40 kg", 1 "20 kg", 2 "10 kg"
    bool demie = false;
    bool relierPoids = false;
    bool relierChutes = false;
    bool limiteTolerable = false;
    bool limites = false;
};
OptionsGraphe LitOptionsGraphe(quint16 mot);
// The word to keep after closing a graph of kind q (0 weights, 1 falls):
// the scale, "Demie pesée", both views of limits and the "Relier les
// points" of kind q; the other kind's choice and unknown bits stay.
quint16 EcritOptionsGraphe(quint16 ancien, const OptionsGraphe& o, int q);

// ---- Scales -----------------------------------------------------------
inline constexpr int LargeurGraphe = 750;
inline constexpr int HauteurGraphe = 420;
// x of day d of the year (0 = 1 January).
int XJour(int d);
// Pixels per kilogram.
double EchellePoids(int decR, bool demie);
int YPoids(double kg, int decR, bool demie);
// v varroas fallen per day.
int YChute(double v);
// The weight or fall per day at height y.
double PoidsEnY(int y, int decR, bool demie);
double ChuteEnY(int y);
// The axis label of the weight scale for k = 0, 4, … 44.
QString EtiquettePoids(int k, int decR);

// ---- Events -------------------------------------------------------------
// 1 "Retrait de hausses" … 5 "Traitement flash".
QString evStr(int act);

// ---- Weighing-station file -----------------------------------------------
// Its lines, read as UTF-8 when valid, else Windows-1252; empty when the
// file cannot be read.
QStringList LitSourcePoids(const QString& chemin);
// The hives of its first line ("?" entries left out), joined by ",".
QString RuchesDeSourcePoids(const QStringList& lignes);

// ---- Colours (0x00BBGGRR) ---------------------------------------------
inline constexpr quint32 GrisEvenement = 0x9E9E9E;   // rgb(158, 158, 158)
inline constexpr quint32 VertTolerable = 0x408000;   // rgb(0, 128, 64)
inline constexpr quint32 OrangeSuffisant = 0x0070E0; // rgb(224, 112, 0)
inline constexpr quint32 RougeMinimum = 0x0000FC;    // rgb(252, 0, 0)

struct EvenementGraphe {
    int code = 0;
    QString ruche;
    QString date;  // day/month/year
};

// What the mouse shows over the picture.
struct StatutGraphe {
    QString texte;      // the status bar
    int rang = 0;       // rank of the hive under the mouse (0 none)
    QString ruche;      // its name in the monitored list
    quint32 couleur = 0;
};

class TGraphe {
public:
    TGraphe();

    // Settings of a drawing.
    int Q = 0;                   // 0 weights, 1 varroa falls
    int anSurv = 0;              // year shown, two digits
    OptionsGraphe options;
    quint32 fond = 1;            // background colour (1 = black)
    bool visible = true;         // the weight limits are drawn on screen only
    int PoidsSuffisant = 35;
    int PoidsMinimum = 25;
    QStringList slScales;        // lines of the weighing-station file, or none
    int anCourant = 0;           // year completing the file's dates (4 digits)

    // Results.
    QImage image;
    QStringList texte;           // the side text, newest line first
    QMap<int, QList<EvenementGraphe>> RuchList;
    QStringList lesRuches;       // names not found in the apiary
    QStringList liste;           // monitored names drawn, in rank order
    int nTest = 0;
    double somme = 0;
    double moy = 0;

    quint32 CouleurBandes() const;
    quint32 CouleurGrille() const;
    quint32 CouleurTexte() const;

    void Grille();
    // Every name of noms (separated by ","): cherche gives the hive of the
    // current apiary, nullptr when missing. Names not found are reported
    // once for the life of this graph.
    void DrawAll(const QString& noms, const std::function<TFigure*(const QString&)>& cherche);
    // One hive with rank nr (from 1).
    void Draw(TFigure& F, int nr);

    // The event text of the markers at column x.
    QString stat5(int x) const;
    // The status for the picture point (x, y); zoom: the picture is stretched.
    StatutGraphe Statut(int x, int y, bool zoom, const std::function<TFigure*(const QString&)>& cherche = {}) const;

private:
    void Point(QList<QPoint>& points, int x, int y, quint32 couleur);
    void Marque(int x, int code, const QString& ruche, const QString& date);
    QSet<QString> m_signales;
};
