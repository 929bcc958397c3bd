#pragma once
// The station as an installation sets it up to issue and print: the fake SEFAZ of bvTestSefaz.h and a fake
// CUPS queue in arquivo.ini beside the program, the schemas beside the program, the shop's fiscal rows of
// bvTestLojaFiscal.h with the shop's client certificate, and the products' fiscal data a valid NFC-e needs. The sale routines then issue, void and print for real; a test reads what the peers
// received. Made after the test's own shop rows, it completes them (an emitter, CFOP 5102, the tax-rate
// row of CTI "TTT" and an NCM for products without); while it lives the run's issuing object is made from
// it.
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestDb.h"
#include "support/bvTestEsquemaNFe.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestSefaz.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeCups.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace bvtest {

// The binary's certificates and fake SEFAZ (bvTestSefaz.h), as the station's tests name them.
inline const fakes::CertificadosTeste& CertificadosEstacao()
{
  return CertificadosSefaz();
}

inline fakes::FakeSefaz& SefazEstacao()
{
  return SefazTeste();
}

// The text of a printed PDF (pdftotext).
inline QString TextoImpresso(const QByteArray& pdf)
{
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
  p.write(pdf);
  p.closeWriteChannel();
  if (!p.waitForFinished(30000) || p.exitCode() != 0) ADD_FAILURE() << "pdftotext is needed (poppler-utils)";
  return QString::fromUtf8(p.readAllStandardOutput());
}

class EstacaoFiscal {
public:
  static constexpr const char* kFila = "danfce";

  // The program placed in `pasta` (arquivo.ini and Schemas beside it; the program's own folder keeps it
  // where it is). Its NFC-e settings are given back when it ends.
  explicit EstacaoFiscal(const QString& pasta) : cups(QString::fromLatin1(kFila)), programa_(bv::app::ArquivoPrograma())
  {
    PreparaSefaz();
    QDir().mkpath(pasta);
    if (QDir(pasta) != QDir(bv::app::PastaPrograma()))
      bv::app::SetArquivoPrograma(QDir(pasta).filePath(QStringLiteral("pdv")));
    auto ini = ChavesSefaz(pasta);
    ini.emplace_back(QStringLiteral("IMPRESSORA"), QString::fromLatin1(kFila));
    for (const auto& [chave, valor] : ini) {
      ini_.emplace_back(chave, TFuncoesUteis::LeIni(QStringLiteral("NFCE"), chave));
      TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), chave, valor);
    }
    GravaLojaFiscal(*conn_, {.Regime = QStringLiteral("Simples Nacional"),
                             .CodCidade = 3550308,
                             .NumeroInicioNF = 0,
                             .Certificado = &CertificadosSefaz()});
    Executa(*conn_,
            QStringLiteral(
                "insert into cfop (codcfop, codigo) select coalesce(max(codcfop), 0) + 1, 5102 from cfop having not "
                "bool_or(codigo = 5102) or count(*) = 0;"
                "insert into ncm (ncm) select '09012100' where not exists (select 1 from ncm where ncm = '09012100');"
                "update produto set cti = coalesce(cti, 'TTT'), ncm = coalesce(nullif(ncm, ''), '09012100'), codcfop = "
                "coalesce(codcfop, (select min(codcfop) from cfop where codigo = 5102));"
                "insert into aliquotaecf (cti, aliquota, codcfopsaida) select 'TTT', 0, (select min(codcfop) from cfop "
                "where codigo = 5102) where not exists (select 1 from aliquotaecf where cti = 'TTT');"
                "update configuracao set pdvvisualizarimpressoes = false, contingenciaforcada = false;"
                "update produto set cst = '000', csosn = '102', cstpis = '01', cstcofins = '01'"));
    LiberaNFeSessao();
  }
  ~EstacaoFiscal()
  {
    ConfereSefaz();
    LiberaNFeSessao();
    // The stored documents go, so that a fixture may delete its sales.
    Executa(*conn_, QStringLiteral("delete from xmlvenda"));
    for (const auto& [chave, valor] : ini_) TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), chave, valor);
    bv::app::SetArquivoPrograma(programa_);
  }
  EstacaoFiscal(const EstacaoFiscal&) = delete;
  EstacaoFiscal& operator=(const EstacaoFiscal&) = delete;

  fakes::FakeSefaz& Sefaz() { return SefazEstacao(); }
  // The sale issued as the till issues it, online or offline on its till put in contingency for it; SEFAZ's
  // records are cleared afterwards.
  void Emite(int codvenda, bool contingencia = false)
  {
    if (contingencia)
      Executa(*conn_,
              QStringLiteral("update caixa set emcontigencia = true, datahoraentradacontigencia = now() where codcaixa = "
                             "(select codcaixa from venda where codvenda = :v)"),
              {{"v", codvenda}});
    int32_t c = codvenda;
    if (!NFeSessao().Transmitir(c, false) || c != codvenda) ADD_FAILURE() << "sale " << codvenda << " not issued";
    if (contingencia)
      Executa(*conn_,
              QStringLiteral("update caixa set emcontigencia = false, datahoraentradacontigencia = null where codcaixa = "
                             "(select codcaixa from venda where codvenda = :v)"),
              {{"v", codvenda}});
    ConfereSefaz();
    SefazEstacao().requisicoes.Clear();
  }
  // The services SEFAZ was asked for, in order ("NFeAutorizacao4", "NFeInutilizacao4", ...).
  QStringList Servicos() const
  {
    QStringList r;
    for (const auto& q : SefazEstacao().requisicoes.Todos()) r << q.Servico;
    return r;
  }
  // The messages SEFAZ received for one service, in order.
  QStringList Mensagens(const QString& servico) const
  {
    QStringList r;
    for (const auto& q : SefazEstacao().requisicoes.Todos())
      if (q.Servico == servico) r << q.Mensagem;
    return r;
  }
  // The texts of the first n jobs the queue received (fewer when they did not come within 20 s).
  QStringList Impressos(int n) const
  {
    QStringList r;
    for (const QByteArray& t : cups.Trabalhos(n)) r << TextoImpresso(t);
    return r;
  }

  fakes::FakeCups cups;

private:
  std::unique_ptr<bv::db::Connection> conn_ = OpenConnection(PgSchema());
  QString programa_;
  std::vector<std::pair<QString, QString>> ini_; // the station's settings as they were
};

} // namespace bvtest
