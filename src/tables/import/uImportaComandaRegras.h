#pragma once
// The rules of the quick comanda import: the dialog's words, the characters the number field takes, and
// what confirming, F5 and F6 do with the typed number.
#include <QChar>
#include <QString>

class TImportaComandaRegras {
public:
  TImportaComandaRegras() = delete;

  // "Mesa" / "Importar Mesa" when the shop calls its orders tables, else "Comanda" / "Importar Comanda".
  struct TTitulos {
    QString Rotulo;
    QString Janela;
  };
  static TTitulos Titulos();
  // Digits, Backspace and Enter reach the field; every other character is dropped.
  static bool AceitaCaractere(QChar c);
  // Import at once, without the question and without any message (pdvimportacomandarapidadireto).
  static bool Direto();

  enum class TConfirma {
    Recusado,      // the operator or drawer guard refused: nothing happens
    NaoLocalizada, // "Mesa / Comanda Não Localizada!" shown: the field is emptied, the dialog stays
    Fecha,         // the import ran, whatever it did: the dialog shuts
  };
  static TConfirma Confirma(const QString& Texto);
  // F5: true when the items were shown (the number stays in the field).
  static bool Visualiza(const QString& Texto);
  // F6: the release; the field is emptied afterwards in any case.
  static void Libera(const QString& Texto);
};
