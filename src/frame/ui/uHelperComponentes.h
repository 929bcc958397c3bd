#pragma once
// Helpers on the date edits of the windows: a line edit with the date mask "99/99/9999" and blanks as
// its blank character, which shows "  /  /    " when empty.
class QLineEdit;

// Gives the edit the date mask.
void MascaraData(QLineEdit& Edit);
// ValidaData of the edit's text.
bool DataValida(const QLineEdit& Edit);
// Empties the edit: only the mask's separators are left.
void Limpar(QLineEdit& Edit);
