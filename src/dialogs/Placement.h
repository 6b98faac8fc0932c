#pragma once
// Where the small windows open.
class QWidget;

// Centres w on the program's main window, or on the screen without one.
void CentreSurFenetrePrincipale(QWidget* w);
// Centres w on the screen.
void CentreSurEcran(QWidget* w);
