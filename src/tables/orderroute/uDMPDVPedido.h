#pragma once
// The order route's data module, created by the program start: it exists, in its global, from its
// creation until it is freed; its statements are static and run on the station's connection, the route's
// routines are TPDVPedido's (uPDVPedido.h).
#include <QObject>

#include <cstdint>

class TDMPDVPedido : public QObject {
  Q_OBJECT
public:
  explicit TDMPDVPedido(QObject* parent = nullptr);
  ~TDMPDVPedido() override;

  // The order route's statements, each prepared once on the station's working connection (the query pool).
  // Count of the sale's live payment lines (cancelado false) in a form flagged fiscal.
  static int64_t QQtdPGFiscal(int codvenda);
  // The change of the sale's live payment lines; 0.00 with none.
  static double QTotalTroco(int codvenda);
  // The receivables of the sale whose document begins with "<nfantiga>/" renumbered to "<nfnova>/".
  static void QAtualizaDocumentoContaReceber(int nfantiga, int nfnova, int codvenda);
};

extern TDMPDVPedido* DMPDVPedido;
