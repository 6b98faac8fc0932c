#pragma once
// A global agenda source as another word processor saves it: code page
// escapes, a Unicode character, font and colour tables, paragraph settings.
inline const char* const kSourceTraitementTexte = R"RTF({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1036{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\fmodern\fprq1\fcharset0 Courier New;}}
{\colortbl ;\red255\green0\blue0;\red128\green0\blue128;}
{\*\generator Editeur 3.2;}\viewkind4\uc1 
\pard\sa200\sl276\slmult1\cf2\i\f0\fs22\lang12 * Agenda de l'ann\'e9e\cf0\i0\par
\cf1\b\f1 1/3/2025\cf0\b0\f0  Visite de printemps\par
V\'e9rifier les r\'e9serves \u8364? 10\par
\pard\sa200\sl276\slmult1 7   Poser les hausses\par
})RTF";
