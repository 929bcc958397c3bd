#pragma once
// The station as an installation sets it up to issue and print: the fake SEFAZ's authority and services
// table and a fake CUPS queue in arquivo.ini beside the program, the schemas beside the program, the
// shop's NFC-e settings row with the test client certificate, and the emitter's and products' fiscal data
// a valid NFC-e needs. The sale routines then issue, void and print for real; a test reads what the peers
// received. Made after the test's own shop rows, it completes them (an emitter, CFOP 5102, the tax-rate
// row of CTI "TTT" and an NCM for products without); while it lives the run's issuing object is made from
// it.
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestDb.h"
#include "support/bvTestEsquemaNFe.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeCups.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace bvtest {

inline fakes::CertificadosTeste& CertificadosEstacao()
{
  static fakes::CertificadosTeste c(TempDir() + QStringLiteral("/certificados-estacao"));
  return c;
}

inline fakes::FakeSefaz& SefazEstacao()
{
  static fakes::FakeSefaz s(CertificadosEstacao(), PastaEsquemasNFe());
  return s;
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
    fakes::FakeSefaz& s = SefazEstacao();
    s.Cenario(fakes::CenarioSefaz::Normal);
    s.problemas.Clear();
    s.requisicoes.Clear();
    s.chaves.Clear();
    s.canceladas.Clear();
    s.CStatEvento = 135;
    s.CStatInutilizacao = 102;
    QDir().mkpath(pasta);
    if (QDir(pasta) != QDir(bv::app::PastaPrograma()))
      bv::app::SetArquivoPrograma(QDir(pasta).filePath(QStringLiteral("pdv")));
    const std::pair<const char*, QString> ini[] = {
        {"CERTIFICADOSCA", CertificadosEstacao().Ca},
        {"SERVICOS", s.GravaTabelaServicos(QDir(pasta).filePath(QStringLiteral("tabela")))},
        {"IMPRESSORA", QString::fromLatin1(kFila)},
        // SEFAZ waited for generously: a loaded machine's fake answers late, and that must not send the
        // sale offline.
        {"TEMPOLIMITE", QStringLiteral("60000")}};
    for (const auto& [chave, valor] : ini) {
      ini_.emplace_back(QLatin1String(chave), TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QLatin1String(chave)));
      TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QLatin1String(chave), valor);
    }
    const QString schemas = QDir(pasta).filePath(QStringLiteral("Schemas"));
    QDir().mkpath(schemas);
    if (!QFileInfo::exists(schemas + QStringLiteral("/NFe")))
      QFile::link(PastaEsquemasNFe(), schemas + QStringLiteral("/NFe"));
    caixa::Executa(QStringLiteral(
        "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) select 3550308, 3550308, 'São Paulo', "
        "'SP' where not exists (select 1 from cidade where codcidade = 3550308);"
        "insert into regimetributario (codregime, nomeregime) select 1, 'Simples Nacional' where not exists "
        "(select 1 from regimetributario);"
        "insert into emitente (codemitente, codregime) select 1, (select min(codregime) from regimetributario) "
        "where not exists (select 1 from emitente);"
        "insert into cfop (codcfop, codigo) select coalesce(max(codcfop), 0) + 1, 5102 from cfop having not "
        "bool_or(codigo = 5102) or count(*) = 0;"
        "insert into ncm (ncm) select '09012100' where not exists (select 1 from ncm where ncm = '09012100');"
        "update produto set cti = coalesce(cti, 'TTT'), ncm = coalesce(nullif(ncm, ''), '09012100'), codcfop = "
        "coalesce(codcfop, (select min(codcfop) from cfop where codigo = 5102));"
        "insert into aliquotaecf (cti, aliquota, codcfopsaida) select 'TTT', 0, (select min(codcfop) from cfop "
        "where codigo = 5102) where not exists (select 1 from aliquotaecf where cti = 'TTT');"
        "update emitente set cnpjcpf = '11.222.333/0001-81', razaosocial = 'Loja Teste Ltda', nomefantasia = "
        "'Loja Teste', codcidade = 3550308, cep = '01001-000', logradouro = 'Rua Um', numero = '100', bairro = "
        "'Centro', inscricaoestadualrg = '111222333444', telefone = '1133334444';"
        "update configuracao set pdvvisualizarimpressoes = false, contingenciaforcada = false;"
        "update produto set cst = '000', csosn = '102', cstpis = '01', cstcofins = '01';"
        "delete from configuracaonfce"));
    QFile pfx(CertificadosEstacao().ClientePfx);
    if (!pfx.open(QIODevice::ReadOnly)) ADD_FAILURE() << "no client certificate";
    caixa::Executa(QStringLiteral("insert into configuracaonfce (webservicesambiente, webservicestentativas, senhapfx, "
                                  "geralidtoken, geraltoken, temposaidacontigencia, qtdemcontigencia, certificadopfx) "
                                  "values ('Homologação', '1', '%1', '000001', 'A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6', "
                                  "600, 100, decode('%2', 'hex'))")
                       .arg(CertificadosEstacao().SenhaPfx, QString::fromLatin1(pfx.readAll().toHex())));
    LiberaNFeSessao();
  }
  ~EstacaoFiscal()
  {
    for (const QString& e : SefazEstacao().problemas.Todos())
      ADD_FAILURE() << "the fake SEFAZ refused a request: " << e.toStdString();
    LiberaNFeSessao();
    // The stored documents go, so that a fixture may delete its sales.
    caixa::Executa(QStringLiteral("delete from xmlvenda"));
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
    const QString caixa = QStringLiteral("codcaixa = (select codcaixa from venda where codvenda = %1)").arg(codvenda);
    if (contingencia)
      caixa::Executa(QStringLiteral("update caixa set emcontigencia = true, datahoraentradacontigencia = now() where ") +
                     caixa);
    int32_t c = codvenda;
    if (!NFeSessao().Transmitir(c, false) || c != codvenda) ADD_FAILURE() << "sale " << codvenda << " not issued";
    if (contingencia)
      caixa::Executa(QStringLiteral("update caixa set emcontigencia = false, datahoraentradacontigencia = null where ") +
                     caixa);
    for (const QString& e : SefazEstacao().problemas.Todos())
      ADD_FAILURE() << "the fake SEFAZ refused a request: " << e.toStdString();
    SefazEstacao().problemas.Clear();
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
  QString programa_;
  std::vector<std::pair<QString, QString>> ini_; // the station's settings as they were
};

} // namespace bvtest
