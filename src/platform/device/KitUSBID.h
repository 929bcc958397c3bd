#pragma once
// The USB identification table: vendor names and, per vendor and product number, the model text, the
// hardware kind (0 various, 1 POS printer, 2 label printer, 3 fiscal device) and the protocol (the POS
// printer model number). Read on first use from "KitUSBID.ini" beside the program, else the built-in
// table.
#include <QMap>
#include <QString>

namespace kit {

struct TKitUSBProduto {
  QString Modelo;
  int Tipo = 0;
  int Protocolo = 0;
};

class TKitUSBID final {
public:
  // The table in use (loaded on first call).
  static const TKitUSBID& Tabela();
  // Replaces the table in use by one read from INI text (tests; a station's own file).
  static void Carrega(const QString& textoIni);
  // The built-in table as INI text.
  static QString TabelaInterna();

  // Parses INI text; vendor and product numbers that are not hexadecimal raise
  // "VendorID inválido [%s]" / "ProductID inválido [%s]".
  explicit TKitUSBID(const QString& textoIni);

  // Empty when the vendor is unknown. Numbers as 4 hex digits, any case.
  QString NomeVendor(const QString& vendor) const;
  // False when the table has no row for the pair.
  bool Produto(const QString& vendor, const QString& produto, TKitUSBProduto& p) const;
  // Every known (vendor, product) pair.
  QList<QPair<QString, QString>> Pares() const;

private:
  QMap<QString, QString> vendores_;
  QMap<QString, TKitUSBProduto> produtos_; // key "vvvv:pppp", lower case
};

} // namespace kit
