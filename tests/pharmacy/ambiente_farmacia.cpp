/*
 * Puts the database, the ini settings and the fake Farmácia Popular service into one known state
 * before a pharmacy test runs. The certificates and the fake service are built once and shared by
 * the whole binary, while SetUp gives each run its own program folder, resets the fake, empties
 * the tables and fills them again. The order matters: settings and wiring come first, then the
 * shop and its rows, and only then is the till opened and the operator logged in on those rows.
 * Tests build on this state directly or through VendaCom, which opens an ordinary sale.
 */
#include "ambiente_farmacia.h"

#include "entities/sale/bvGanchosVenda.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "pharmacy/UFuncoesFP.h"
#include "pharmacy/bvLigacaoPharmacy.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestLojaFiscal.h"
#include "till/UPDV.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include "support/bvTestMain.h"

// The cases show and click real widgets, and Qt widgets need a QApplication rather than a plain
// QCoreApplication.
BVTEST_USE_QAPPLICATION();

namespace bvtest {

fakes::CertificadosTeste& CertificadosFP()
{
  static fakes::CertificadosTeste c(TempDir() + QStringLiteral("/certificados-fp"));
  return c;
}

fakes::FakeFarmaciaPopular& ServicoFP()
{
  // Calling CertificadosFP() here finishes the certificates before the service exists, so at exit
  // the service is destroyed first and never outlives them.
  static fakes::FakeFarmaciaPopular s(CertificadosFP());
  return s;
}

QString FerramentaDNA(const QString& pasta)
{
  // QFile::open creates the file but not its folders, so the path has to exist first.
  QDir().mkpath(pasta);
  const QString caminho = pasta + QStringLiteral("/gbasmsb");
  QFile f(caminho);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/dna-args.txt\"\nprintf '  DNA-ESTACAO-TESTE \\n'\n");
  f.close();
  // A newly written file is not executable, so without the owner's execute bit the script could
  // not be started. Closing first flushes the buffered text to disk.
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return caminho;
}

void AmbienteFarmacia::SetUp()
{
  // Counts across all cases, and also when one case calls SetUp several times: farmacia1,
  // farmacia2 and so on. Files left by an earlier run are therefore not found in the new folder.
  static int n = 0;
  pasta = TempDir() + QStringLiteral("/farmacia%1").arg(++n);
  QDir().mkpath(pasta);
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("/pdv"));
  const QString s = QStringLiteral("farmaciapopular");
  TFuncoesUteis::GravaIni(s, QStringLiteral("homologacao"), ServicoFP().Url());
  // Production stays on the loopback too, so a call made under the wrong environment cannot leave
  // the machine.
  TFuncoesUteis::GravaIni(s, QStringLiteral("producao"), QStringLiteral("https://127.0.0.1:1"));
  TFuncoesUteis::GravaIni(s, QStringLiteral("namespace"), ServicoFP().Namespace);
  TFuncoesUteis::GravaIni(s, QStringLiteral("ca"), CertificadosFP().Ca);
  TFuncoesUteis::GravaIni(s, QStringLiteral("dnaestacao"), FerramentaDNA(pasta + QStringLiteral("/fpopular")));
  // A bound that only turns a hang into a failure: the fake answers every call, or fails it at once.
  TFuncoesUteis::GravaIni(s, QStringLiteral("tempolimite"), QStringLiteral("120000"));
  TFuncoesUteis::GravaIni(s, QStringLiteral("tentativas"), QStringLiteral("2"));
  TFuncoesUteis::GravaIni(s, QStringLiteral("intervalo"), QStringLiteral("0"));
  // The fake outlives each case, so what one case changed would carry into the next. A case that
  // changes something not reset here, such as NomePaciente or Vendedores, must restore it itself.
  auto& fp = ServicoFP();
  for (const char* op : {"executarSolicitacao", "confirmarAutorizacao", "confirmarRecebimento", "executarEstorno",
                         "pesquisarAutorizacoes"})
    fp.Define(QString::fromLatin1(op), fakes::FakeFarmaciaPopular::Modo::Normal);
  // The share is per medicine, not per package. Two packages of the first at 10.00 cost 20.00: the
  // ministry pays 15.00 and the patient 5.00. One package costs less than the share, and the till
  // refuses that split.
  fp.SubsidioMS = {{QStringLiteral("7896004700014"), 15.0}, {QStringLiteral("7896004700021"), 8.0}};
  fp.SubsidioPaciente.clear();
  fp.Parcial.clear();
  fp.Omitidos.clear();
  fp.Acrescidos.clear();
  fp.Concedida.clear();
  fp.CodigoRecebimento.clear();
  fp.CodigoConfirmacao.clear();
  fp.chamadas.Clear();
  fp.rejeicoes.Clear();
  fp.Esquece();

  bv::ui::SetPresenter(presenter); // again when a case sets up anew
  bvtest::LigaCaixa();
  bv::LigaPaymentRoad();
  bv::LigaPharmacy();
  // Request items go before requests and products, and requests before sellers, because they
  // reference them. Deleting does not restart PostgreSQL sequences, so generated codes keep
  // growing between cases and must be read back, not assumed. A table newly written by a test
  // belongs in this list, or its rows leak into later cases.
  Executa(
      "delete from produtofarmaciapopular; delete from farmaciapopular; delete from receituario; "
      "delete from prescritor; delete from loteprodutovendanf; delete from loteproduto; "
      "delete from pgtomovimentoecf; delete from livrocaixa; delete from contasareceber; delete from produtovenda; "
      "delete from nfce; delete from venda; delete from codigobarra; delete from produtocompra; "
      "delete from produtoorigemfinal; delete from produto; delete from laboratorio; delete from unidademedida; "
      "delete from caixa; delete from modeloserie; delete from funcionario; delete from vendedor; "
      "delete from cliente; delete from formapagamento; delete from configuracao; delete from configuracao2; "
      "delete from configuracaonfce; delete from emitente; delete from regimetributario; delete from ncm; "
      "delete from cfop; delete from aliquotaecf; delete from cidade;");
  // Runs after the deletes, which would otherwise wipe it, and before the inserts, whose till row
  // uses series 1 without creating it.
  GravaLojaFiscal(*OpenConnection(PgSchema()), {.Regime = QStringLiteral("Simples Nacional"),
                                                .RazaoSocial = QStringLiteral("Drogaria Teste Ltda"),
                                                .NomeFantasia = QStringLiteral("Drogaria"),
                                                .Numero = QStringLiteral("10"),
                                                .Farmacia = true,
                                                .NumeroInicioNF = 41,
                                                .Tributacao = true,
                                                .Ncm = QStringLiteral("30049099"),
                                                .PadraoProduto = true});
  // The values are chosen to differ: Losartana costs 12.00 ordinarily but 10.00 in the programme,
  // so a test can tell which price was used. Metformina has no stock and can be sold only because
  // estoquenegativo is true. Seller 4 has no service login, and payment form 2 is the one
  // codformapagamentofp names.
  Executa(
      "insert into configuracao default values; insert into configuracao2 default values;"
      "update configuracao set utilizafarmaciapopular = true, usuariofp = 'farmacia', senhafp = 'senha-farmacia', "
      "hambientefarmaciapopular = 'Homologação', codformapagamentofp = 2, estoquenegativo = true;"
      "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
      "pdvoffline, autoatendimento) values (1, '007', 1, 'Livre', '', true, false, false);"
      "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
      "(5, 'ana', 'x', 'Ana Operadora', true, false);"
      "insert into vendedor (codvendedor, nome, usuariofp, senhafp) values (3, 'Beto Vendedor', 'vendedor', "
      "'senha-vendedor'), (4, 'Caio Sem Login', '', '');"
      "insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (1, 'Maria da Silva', '111.444.777-35');"
      "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false), ('CX', false);"
      "insert into laboratorio (codlaboratorio, razaosocial) values (1, 'EMS');"
      "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, csosn, cst, "
      "cstpis, cstcofins, aliquotaicms, precofp, quantidadefarmaciapopular, codlaboratorio, controlado, "
      "antimicrobiano, registroms) values "
      "(10, 'Losartana 50mg', 'CX', 20, 12.00, false, 'Normal', '102', '000', '49', '49', 0, 10.00, 30, 1, false, "
      "false, '1004303690017'),"
      "(11, 'Metformina 850mg', 'CX', 0, 9.00, false, 'Normal', '102', '000', '49', '49', 0, 8.00, 30, 1, false, "
      "false, ''),"
      "(20, 'Clonazepam 2mg', 'CX', 50, 15.00, false, 'Normal', '102', '000', '49', '49', 0, 0, 0, null, true, "
      "false, '1098000010011'),"
      "(21, 'Amoxicilina 500mg', 'CX', 50, 22.00, false, 'Normal', '102', '000', '49', '49', 0, 0, 0, null, false, "
      "true, '1004310110018'),"
      "(30, 'Sabonete', 'UN', 50, 3.00, false, 'Normal', '102', '000', '49', '49', 0, 0, 0, null, false, false, '');"
      "insert into codigobarra (codproduto, codigobarra) values (10, '7896004700014'), (11, '7896004700021');"
      "insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datacompra, datavalidade) "
      "values (1, 20, 'CZ-01', 1, '2026-03-31', '2027-03-31'), (2, 20, 'CZ-02', 10, '2026-06-30', '2027-06-30'), "
      "(3, 21, 'AM-01', 5, '2026-01-31', '2027-01-31');"
      "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
      "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, exibirpdv) "
      "values (1, 'Dinheiro', true, false, false, 0, false, 0, 0, false, 'Dinheiro', true),"
      "(2, 'Farmácia Popular', false, false, false, 0, false, 0, 0, false, 'Outros', true);");
  // Opened only now because the station works on the till row just inserted. Messages seen so far
  // are then dropped, so they do not count in a case's expectations.
  AbreCaixa();
  presenter->vistos.clear();
  EntraOperador(QStringLiteral("ana"));
  bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("9.9"); };
}

int AmbienteFarmacia::VendaCom(const std::vector<std::pair<int, double>>& itens)
{
  const int codvenda = PDV::IniciaVenda(QString(), 3);
  // EXPECT is used because ASSERT returns without a value and cannot compile in a function
  // returning int. After a failure the code therefore runs on.
  EXPECT_GT(codvenda, 0);
  for (const auto& [codproduto, quantidade] : itens) {
    // Takes the ordinary price, not precofp: product 10 enters at 12.00.
    const double preco =
        sql::Texto("select preco from produto where codproduto = :c", {{"c", codproduto}}).toDouble();
    EXPECT_TRUE(PDV::RegistraProduto(codproduto, quantidade, preco, 0, 0, QString(), QString(), false, 0));
  }
  return codvenda;
}

} // namespace bvtest
