#pragma once
// The user and the running process.
#include <QString>

QString NomUtilisateur();

// Waits ms milliseconds while the interface keeps handling its events.
void Patiente(int ms);

// True when another instance with that title already runs for this user.
// The first caller becomes the instance others find, until it ends. With
// warn the user is told to switch to it.
bool DejaLance(const QString& title, bool warn);

// Asks what + " est irréversible\r\rContinuer ?" ("Cette action" when what
// is empty); true only for Oui.
bool Irreversible(const QString& what = {});

// The warning-beep setting (bit 7 of Conditions): remembered here, read by
// the windows before they beep.
void BipSysteme(bool on);
bool BipSystemeActif();
