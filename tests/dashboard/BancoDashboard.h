/*
 * Each test on this fixture starts without stored movements, because SetUp deletes the rows on the
 * default connection first. Documento builds a payload in memory only, and Salva hands it to the
 * controller with a configuration taken from that same connection, so the tests can read back what
 * was written. There is no TearDown here, so rows stay until the next SetUp.
 */
#pragma once
// The program's schema with the default connection on it (its statements and reads: bvTestBanco.h), the
// outbox emptied, and movement documents to store.
#include "dashboard/Controller.DashboardMovimento.h"
#include "dashboard/DTO.DashboardMovimento.h"
#include "support/bvTestBanco.h"

#include <gtest/gtest.h>

class BancoDashboard : public ::testing::Test {
protected:
  void SetUp() override
  {
    bvtest::banco::Conexao();
    // Items and payments need no delete of their own: their foreign keys cascade from the
    // movement.
    bvtest::banco::Exec(QStringLiteral("delete from dashboard_movimento"));
  }
  static TConfigConexao Config() { return TConfigConexao::De(bvtest::banco::Conexao()); }

  // A sale's document: key, emitter, snapshot time (days), items and payments.
  static std::unique_ptr<TDashboardMovimentoPayload> Documento(const QString& chave, double snapshot = 46000.5,
                                                               int itens = 1, int pagamentos = 1,
                                                               const QString& cnpj = QStringLiteral("11222333000181"))
  {
    auto p = std::make_unique<TDashboardMovimentoPayload>();
    TDashboardMovimento& m = *p->Movimento;
    m.Chave_integracao = chave;
    m.Origem = QStringLiteral("PDV");
    m.Operacao = QStringLiteral("FINALIZACAO");
    m.Tipo = QStringLiteral("PEDIDO");
    m.Status_movimento = QStringLiteral("Fechado");
    m.Cnpj_emitente = cnpj;
    m.Imei = QStringLiteral("CAIXA1");
    // "0" counts as no server number, and no local number is set, so by default two documents can
    // meet only through their key.
    m.Cod_movimento_servidor = QStringLiteral("0");
    m.Data_snapshot = TDateTime(snapshot);
    m.Total_geral = 10.0;
    for (int i = 1; i <= itens; ++i) {
      auto it = std::make_unique<TDashboardMovimentoItem>();
      it->Sequencia = i;
      it->Descricao = QStringLiteral("Item %1").arg(i);
      it->Valor_total = 5.0;
      p->Itens.Add(std::move(it));
    }
    for (int i = 1; i <= pagamentos; ++i) {
      auto g = std::make_unique<TDashboardMovimentoPgto>();
      g->Sequencia = i;
      g->Valor_pago = 10.0;
      p->Pagamentos.Add(std::move(g));
    }
    return p;
  }
  static void Salva(TDashboardMovimentoPayload& p) { TController_DashboardMovimento::SalvarPayload(&p, 0, Config()); }
};
