#pragma once
// A shop on the test server for the sale routines: settings rows, one fiscal series, one free till,
// an operator, units and a few products with bar codes; the till's station with the till row and the
// operator open: the test's own, or the main data module for the tests of that module's own station
// (bvTestCaixa.h); a recording presenter and a recording main screen.
#include "entities/sale/bvGanchosVenda.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestLojaFiscal.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uTelaPrincipal.h"

#include <QMap>
#include <stdexcept>
#include <gtest/gtest.h>

namespace bvtest {

// The main window as the sale routines see it: texts and requests recorded.
class TelaTeste final : public ITelaPrincipal {
public:
  QString texto;
  bool selecionado = false, listaVisivel = false, ativa = false;
  bool falhaFoco = false; // the search edit refuses the focus
  int focos = 0;
  QString colunas;
  QStringList totais;
  TConfiguracaoTela configuracao;
  QString TextoPesquisa() const override { return texto; }
  void SetTextoPesquisa(const QString& t) override
  {
    texto = t;
    selecionado = false;
    if (registraTextos) passos << QStringLiteral("texto ") + t;
  }
  bool registraTextos = false;
  void SelecionaTextoPesquisa() override { selecionado = true; }
  void FocaPesquisa() override
  {
    if (falhaFoco) throw std::runtime_error("campo de pesquisa sem foco");
    ++focos;
  }
  bool JanelaAtiva() const override { return ativa; }
  void ExibeListaLocaliza(bool v) override { listaVisivel = v; }
  bool ListaLocalizaVisivel() const override { return listaVisivel; }
  void FocaListaLocaliza() override {}
  void ColunasListaLocaliza(const QString& c) override { colunas = c; }
  QString ultimaVenda, ultimoTroco;
  void SetUltimaVenda(const QString& numero, const QString& troco) override
  {
    ultimaVenda = numero;
    ultimoTroco = troco;
  }
  void SetTotais(const QString& a, const QString& b, const QString& c, const QString& d) override
  {
    totais = {a, b, c, d};
  }
  void AplicaConfiguracaoTela(const TConfiguracaoTela& c) override
  {
    configuracao = c;
    passos << QStringLiteral("cores");
  }
  // The captions and screen steps in the order they came, with the search text after each status.
  QStringList passos;
  QMap<TRotuloTela, QString> rotulos;
  QMap<TRotuloTela, bool> visiveis;
  int linhasGrupo = 4, colunasGrupo = 4, paginaGrupos = 0;
  void SetRotulo(TRotuloTela r, const QString& t) override
  {
    rotulos[r] = t;
    passos << QStringLiteral("rotulo %1").arg(int(r));
  }
  void ExibeRotulo(TRotuloTela r, bool v) override { visiveis[r] = v; }
  void DimensionaGradeGrupos(int l, int c) override
  {
    if (l >= 1) linhasGrupo = l;
    if (c >= 1) colunasGrupo = c;
  }
  void ExibeGruposTouch() override { ++paginaGrupos; }
  bool homologacao = false;
  void ExibeHomologacao() override { homologacao = true; }
  QByteArray logo = "nenhum";
  void SetLogo(const QByteArray& imagem) override { logo = imagem; }
};

// The shop's rows: settings rows, the fiscal data, one fiscal series, one free till (1), an operator (5,
// "ana"), units and a few products with bar codes.
inline void EscreveLoja()
{
  sql::Executa(
      "delete from produtovenda; delete from nfce; delete from venda; delete from codigobarra;"
      "delete from produtoorigemfinal; delete from loteprodutovendanf; delete from loteproduto; delete from produto;"
      "delete from unidademedida; delete from caixa;"
      "delete from modeloserie; delete from funcionario; delete from configuracao; delete from configuracao2;"
      "delete from configuracaocorcaixa; delete from emitente; delete from regimetributario; "
      "delete from ncm; delete from cfop; delete from aliquotaecf;");
  // The shop's fiscal data: every product of the tests is taxed under CFOP 5102 with a known NCM and the
  // tax-rate row of its CTI.
  GravaLojaFiscal(*OpenConnection(PgSchema()), LojaVenda());
  sql::Executa(
      "insert into configuracao default values; insert into configuracao2 default values;"
      "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
      "pdvoffline, autoatendimento) values (1, '007', 1, 'Livre', '', false, false, false);"
      "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
      "(5, 'ana', 'x', 'Ana Operadora', true, false);"
      "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false), ('KG', true), "
      "('KU', false);"
      // Each product in a group, as the back office registers them: the product record is read with it.
      "insert into grupo (codgrupo, nomegrupo) values (900, 'Geral') on conflict (codgrupo) do nothing;"
      "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, precorevenda, inativo, "
      "tipo, codalternativoa, codgrupo) values "
      "(1, 'Café Torrado', 'UN', 100, 18.90, 17.00, false, 'Normal', '5501', 900),"
      "(2, 'Açúcar Cristal', 'UN', 100, 5.49, 5.00, false, 'Normal', null, 900),"
      "(3, 'Pão Francês', 'KG', 100, 16.90, 16.90, false, 'Normal', null, 900),"
      "(4, 'Queijo Fatiado', 'KU', 100000, 0.05, 0.05, false, 'Normal', null, 900);"
      "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (1, '7890000000017', 1), "
      "(2, '7890000000024', 1), (2, '2000001000009', 1), (1, '17890000000014', 12);");
}

class AmbienteCaixa : public Caixa {
protected:
  TelaTeste tela;
  int codcaixa = 0;

  explicit AmbienteCaixa(Posto posto = Posto::Estacao) : Caixa(posto) {}
  void SetUp() override
  {
    bv::ui::SetPresenter(presenter); // again when a case sets up anew
    bvtest::LigaVendaAoCaixa();
    bv::LigaTill(); // the frame's readers on the test's station
    EscreveLoja();
    NovoModulo();
    presenter->vistos.clear();
    if (dm)
      dm->VersaoApp = QStringLiteral("9.9");
    else
      bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("9.9"); };
    TelaPrincipal = &tela;
  }
  void TearDown() override
  {
    TelaPrincipal = nullptr;
    Caixa::TearDown();
  }
  // A new station, as a new start of the program: the till row read afresh, the operator logged in.
  void NovoModulo()
  {
    AbreCaixa();
    EntraOperador(QStringLiteral("ana"));
  }
  // Starts a sale as F2 does; its number.
  int Inicia()
  {
    const int codvenda = PDV::IniciaVenda();
    EXPECT_GT(codvenda, 0) << presenter->Textos().join(" | ").toStdString();
    return codvenda;
  }
  // The sale's live items as "codproduto x quantidade = total" lines.
  static QStringList Itens(int codvenda)
  {
    const auto c = bvtest::OpenConnection(bvtest::PgSchema());
    bv::db::Query q(c.get());
    q.SetSQL(QStringLiteral("select codproduto, quantidade, valortotal from produtovenda where codvenda = "
                            ":v and statusatualizado is null order by sequencia"));
    q.ParamByName(QStringLiteral("v")).SetAsInteger(codvenda);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << QStringLiteral("%1 x %2 = %3")
               .arg(q.Fields(0).AsInteger())
               .arg(q.Fields(1).AsFloat())
               .arg(q.Fields(2).AsFloat());
    return r;
  }
};

// The shop on the test's station (its own connection, till 1, the operator ana), as every AmbienteCaixa
// is unless it asks for the main data module.
class EstacaoLoja : public AmbienteCaixa {};

} // namespace bvtest
