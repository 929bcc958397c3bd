#pragma once
// The stock give-back of a sale item outside the stock facade (the import of an order-sale into the
// till, and items given back by key), with its statements and the stock settings they read.
#include "persistence/bvEntidade.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace bv::db {
class Connection;
class Query;
}

class TDMUteis_PDV {
public:
  // The settings of the shop's configuration rows that the give-back reads (QConfiguracao).
  struct TConfiguracaoEstoque final : bv::TbvEntidade {
    BV_ENTIDADE
    int32_t codconfiguracao = 0;
    bool utilizabaixaautomaticacomposicao = false;
    bool prodbaixardireto = false;
    bool estoquenegativo = false;
    bool alertaquantidademaxima = false;
    bool utilizarbaixaestoquerestaurante = false;
    bool restaurante = false;
    bool pdvbaixaestoquesomenteaofinalizarvenda = false;
  };

  // On the connection given, or on the default one at each call.
  explicit TDMUteis_PDV(bv::db::Connection* conn = nullptr) : FConn(conn) {}

  // Read afresh at every call, so a changed setting counts at once; all false without configuration rows.
  TConfiguracaoEstoque ReabreConfiguracaoUteisPDV() const;
  bool Restaurante() const;
  bool UtilizaBaixaEstoqueRestaurante() const;
  // Whether the sale item's stock came from the secondary stock; false without the item or on any error.
  bool GetEstoqueSecundario(int32_t sequencia) const;

  // Gives the stock of one sale item back, in one transaction (joining the caller's). With a stored item
  // (sequencia above 0) what the item recorded is given back, once: from the linked product, from the
  // production record's lines (which are then deleted), or to its own product, each to the main or the
  // secondary stock it came from; the item is marked given back and its sold batches are cancelled. An
  // item whose stock was never lowered, or that a kitchen-only restaurant does not move, gives nothing.
  // Without a stored item the arguments say what to give back. A product whose row is gone cannot take its
  // quantity back: the rest is given back all the same, and the answer lists such products (each also
  // written to the error log); empty when everything came back.
  std::vector<int32_t> VoltaEstoqueItemVenda(int32_t sequencia, int32_t codproduto, double quantidade,
                                             double QuantidadeProduto, int32_t CodBaixarnoEstoque,
                                             int32_t codproducao) const;

  // The module's statements by name (QConfiguracao, QVoltaEstoque ...); raises bv::Exception for another.
  static QString Sql(const char* nome);
  // Sets the query to the named statement with its options (cached updates for all but the item reads).
  static void Prepara(bv::db::Query& q, const char* nome);
  static const char* const Nomes[];
  static const int QtdNomes;

private:
  bv::db::Connection* Conn() const;
  // False when the product has no row.
  bool Soma(int32_t codproduto, double quantidade, bool secundario) const;

  bv::db::Connection* FConn;
};

// The program's module on the default connection, created at first use.
TDMUteis_PDV& CriaDMUteisPDV();
