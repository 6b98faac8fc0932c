#pragma once
// The windows around the backup and restore: the folder and archive
// choosers and the progress of the long steps, which run on a worker
// thread while the window stays alive.
#include "exchange/Sauvegarde.h"

class QWidget;

// Completes actions with the choosers and the progress (parent owns the
// windows) and installs them.
void InstalleFenetresSauvegarde(QWidget* parent, TActionsSauvegarde actions);

// Runs etape on a worker thread behind a modal progress window whose
// button "Arrêter" stops it; returns etape's result.
bool TravailAvecProgres(QWidget* parent, const QString& texte, const std::function<bool(const ProgresArchive&)>& etape);
