#pragma once
// A narrow window would have its caption cut by the window manager ("Numer…").
// Windows keep themselves wide enough for their caption as the desktop shows
// it (with the program's name after it) and the title bar's buttons:
//
//     instalo_ancho_para_titulos();   // once, at start-up: every dialog shown from then on
class QWidget;

// The width a window needs for its caption.
int ancho_para_titulo(const QWidget *ventana);
// Every top-level dialog shown from now on is widened to its caption's width
// when narrower. Installing it again changes nothing.
void instalo_ancho_para_titulos();
