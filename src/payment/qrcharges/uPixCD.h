#pragma once
// The till's PIX object (TDM1.bvPixCD): the PIX settings and the emitter read at login, the charge
// component given the shop as receiver and the configured provider; charges and refunds run the PIX
// charge window and store its result in respostatef. Everything it reads and writes goes through the
// station it is given (the program's station when none).
#include "entities/company/DTO.Emitente.h"
#include "entities/config/DTO.ConfiguracaoPix.h"
#include "frame/uPixCDIntf.h"
#include "payment/qrcharges/uCobrancaPixCDRegras.h"
#include "payment/qrcharges/uDMPixCD.h"
#include "till/bvEstacao.h"

class TbvPixCD final : public ibvPixCD {
public:
  explicit TbvPixCD(std::vector<TProvedorPix> Provedores = ProvedoresPix(),
                    QString PastaCertificados = TConfiguracaoPix::PastaCertificados(),
                    bv::pdv::IEstacao* Estacao = nullptr);
  ~TbvPixCD() override;

  void Inicializa() override;
  bool Ativo() override;
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(double ValorOperacao) override;
  std::unique_ptr<TRespostaTEF> EstornarPagamento(int CodRespostaTef) override;

  TDMPixCD& DM() { return *dm_; }
  TCobrancaPixCD& Cobranca() { return *cobranca_; }

private:
  // Runs the prepared flow in the window and stores its result; a failure gives an unstored record with
  // Sucesso false (E2E kept, so that a refund that did not happen is not taken for none).
  std::unique_ptr<TRespostaTEF> Executa(const QString& E2E);
  std::unique_ptr<TRespostaTEF> Recusa(const QString& Motivo, const QString& E2E);
  bv::db::Connection* Conexao() { return &(estacao_ ? *estacao_ : bv::pdv::Estacao()).Conexao(); }

  QString pasta_;
  bv::pdv::IEstacao* estacao_;
  std::unique_ptr<TDMPixCD> dm_;
  std::unique_ptr<TConfiguracaoPix> config_;
  std::unique_ptr<TEmitente> emitente_;
  std::unique_ptr<TCobrancaPixCD> cobranca_;
};

std::shared_ptr<ibvPixCD> NewPixCD();
