#pragma once
// The till's steps the payment screen takes on its sale: finishing it once paid and identifying the
// consumer. The screen's rules get them passed in; the program passes the till's own routines.
class IVendaPagamento {
public:
  virtual ~IVendaPagamento() = default;
  // Finishes a paid sale (drawer, NFC-e, cash book, receipts, releasing the till); true on success, its
  // failures shown by itself. Emitida receives the sale that got the document (a contingency copy's
  // number moves it).
  virtual bool FechaVenda(int codvenda, bool SemImpressao, int& Emitida) = 0;
  // The consumer identification of the sale (document and name).
  virtual void IdentificaClienteVenda(int codvenda) = 0;
};

// The till's routines (TPDV).
IVendaPagamento& VendaPagamentoPDV();
