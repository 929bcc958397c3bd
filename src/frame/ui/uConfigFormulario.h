#pragma once
// A window's settings-bound controls (TConfCheckBoxC, TConfEditC, any IconfComponenteC it owns, on any
// tab or panel, in the order they were created), filled from and saved to the key/value store under
// the loading window. A window whose filling failed is never saved over the stored settings.
class QWidget;

// Gives every bound control of the window its stored value (company 0). The loading window goes away on
// every path; an error leaves the window marked as not loaded and passes on.
void CarregaConfiguracoesFormulario(QWidget* janela);
// Stores every bound control's value (company 0); an error stops at that control and passes on.
// Refuses without writing when the window was not filled successfully.
void GravaConfiguracoesFormulario(QWidget* janela);
