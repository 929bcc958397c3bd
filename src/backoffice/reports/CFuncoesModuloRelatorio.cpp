/*
 * Stores report definitions and edits them: a header row in relatorio with child rows for columns,
 * filters and sort keys. Reading goes through Le, which opens the data module's datasets and
 * matches the stored rows against the list's columns held in colunas_. Saving a calculated column,
 * a filter or a sort key first passes its Valida method, then Insere or Executa runs the statement
 * on a query of its own. Work that takes several statements which belong together runs in
 * bv::EmTransacao on conn_.
 */
#include "backoffice/reports/CFuncoesModuloRelatorio.h"

#include "backoffice/reports/bvFormulaRelatorio.h"
#include "backoffice/reports/dbDMRelatorio.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

namespace bv::retaguarda::relatorio {

// Built on the first call and kept in a function static, so later calls return the same object.
// The child lists Campos, Filtros and Ordenacoes are not described here, because Le fills them
// from datasets of their own.
const bv::EntityMeta& TDefinicaoRelatorio::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TDefinicaoRelatorio>("CFuncoesModuloRelatorio.TDefinicaoRelatorio")
          .prop(BV_MEMBRO(Codrelatorio))
          .prop(BV_MEMBRO(Nomerelatorio))
          .prop(BV_MEMBRO(Modulo))
          .prop(BV_MEMBRO(Orientacao))
          .prop(BV_MEMBRO(Numerorelatorio))
          .prop(BV_MEMBRO(Tamanhofonte))
          .prop(BV_MEMBRO(Zebrado))
          .build();
  return m;
}

// The three properties are the three columns that Lista selects; a column added to one has to be
// added to the other.
const bv::EntityMeta& TItemListaRelatorio::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TItemListaRelatorio>("CFuncoesModuloRelatorio.TItemListaRelatorio")
          .prop(BV_MEMBRO(Codrelatorio))
          .prop(BV_MEMBRO(Nomerelatorio))
          .prop(BV_MEMBRO(Orientacao))
          .build();
  return m;
}

namespace {

// A stored column row.
struct TLinhaCampo final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codrelatoriocampo = 0;
  QString Campo;
  QString Caption;
  int32_t Posicao = 0;
  bool Visivel = false;
  // In pixels, the unit CarregaCamposRelatorio stores from the grid.
  double Largura = 0;
  bool Totalizar = false;
  // 'Calculado' on a formula column, otherwise a field class name such as TFloatField, which Le
  // replaces with the one of the list's column.
  QString Tipocampo;
  QString Alinhamento;
  // Filled for calculated columns; the insert in CarregaCamposRelatorio does not set it.
  QString Formula;
  QString Formato;

  // Copies the row into the type that a report definition carries. A field added to the row must
  // be copied here too, or Le hands it out with its default value.
  TCampoRelatorio Registro() const
  {
    TCampoRelatorio c;
    c.Codrelatoriocampo = Codrelatoriocampo;
    c.Campo = Campo;
    c.Caption = Caption;
    c.Posicao = Posicao;
    c.Visivel = Visivel;
    c.Largura = Largura;
    c.Totalizar = Totalizar;
    c.Tipocampo = Tipocampo;
    c.Alinhamento = Alinhamento;
    c.Formula = Formula;
    c.Formato = Formato;
    return c;
  }
};

// A stored sort key row.
struct TLinhaOrdenacao final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codrelatorioordenacao = 0;
  QString Campo;
  QString Caption;
  bool Decrescente = false;
  int32_t Posicao = 0;
};

// A stored filter row; its kind is the list's column's.
struct TLinhaFiltro final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codrelatoriofiltro = 0;
  QString Filtro;
  QString Campo;
  QString Caption;
  // Kept as text whatever the type of the column it filters.
  QString Valorpadrao;
};

} // namespace

// Defined after the unnamed namespace is closed but inside the namespace around it, where C++
// still allows members of its classes to be defined.
const bv::EntityMeta& TLinhaCampo::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaCampo>("CFuncoesModuloRelatorio.TLinhaCampo")
                                       .prop(BV_MEMBRO(Codrelatoriocampo))
                                       .prop(BV_MEMBRO(Campo))
                                       .prop(BV_MEMBRO(Caption))
                                       .prop(BV_MEMBRO(Posicao))
                                       .prop(BV_MEMBRO(Visivel))
                                       .prop(BV_MEMBRO(Largura))
                                       .prop(BV_MEMBRO(Totalizar))
                                       .prop(BV_MEMBRO(Tipocampo))
                                       .prop(BV_MEMBRO(Alinhamento))
                                       .prop(BV_MEMBRO(Formula))
                                       .prop(BV_MEMBRO(Formato))
                                       .build();
  return m;
}

const bv::EntityMeta& TLinhaOrdenacao::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaOrdenacao>("CFuncoesModuloRelatorio.TLinhaOrdenacao")
                                       .prop(BV_MEMBRO(Codrelatorioordenacao))
                                       .prop(BV_MEMBRO(Campo))
                                       .prop(BV_MEMBRO(Caption))
                                       .prop(BV_MEMBRO(Decrescente))
                                       .prop(BV_MEMBRO(Posicao))
                                       .build();
  return m;
}

const bv::EntityMeta& TLinhaFiltro::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaFiltro>("CFuncoesModuloRelatorio.TLinhaFiltro")
                                       .prop(BV_MEMBRO(Codrelatoriofiltro))
                                       .prop(BV_MEMBRO(Filtro))
                                       .prop(BV_MEMBRO(Campo))
                                       .prop(BV_MEMBRO(Caption))
                                       .prop(BV_MEMBRO(Valorpadrao))
                                       .build();
  return m;
}

namespace {

// Exact match on the class name. 'Calculado' does not pass, which keeps formula columns out of
// CamposCalculaveis.
bool Numerico(const QString& tipo)
{
  return tipo == u"TFloatField" || tipo == u"TIntegerField";
}

// Runs an insert that ends in a returning clause and gives back the new key. Each name in
// `valores` must be a parameter of the statement.
int32_t Insere(db::Connection* conn, const QString& sql,
               const std::vector<std::pair<QString, bv::Value>>& valores)
{
  db::Query q(conn);
  q.SetSQL(sql);
  for (const auto& [n, v] : valores)
    q.ParamByName(n).SetValue(v);
  // Opened rather than executed because the returning clause yields a row; the key is read from
  // the first column, so it must come first in that clause.
  q.Open();
  return q.Fields(0).AsInteger();
}

// The module's dataset on the connection, opened on the report.
db::Query& AbreDoRelatorio(db::Query TDMRelatorio::* consulta, db::Connection* conn, int32_t codrelatorio)
{
  // A reference to the data module's own dataset, not a fresh query. Callers read what they need
  // from it before the same dataset is used again.
  db::Query& q = ConsultaRelatorio(consulta, conn);
  q.ParamByName("codrelatorio").SetAsInteger(codrelatorio);
  q.Open();
  return q;
}

// The module's statement run on the report.
void ExecutaDoRelatorio(db::Query TDMRelatorio::* consulta, db::Connection* conn, int32_t codrelatorio)
{
  db::Query& q = ConsultaRelatorio(consulta, conn);
  q.ParamByName("codrelatorio").SetAsInteger(codrelatorio);
  q.ExecSQL();
}

// The statement's first column is returned as it stands. Nothing is added here, so the arithmetic
// for the next position belongs to the statement.
int32_t ProximaPosicao(db::Connection* conn, db::Query TDMRelatorio::* consulta, int32_t codrelatorio)
{
  return AbreDoRelatorio(consulta, conn, codrelatorio).Fields(0).AsInteger();
}

// The counterpart of Insere for statements that return no rows. The number of rows affected is not
// looked at, so an update or delete whose key matches nothing ends without an error.
void Executa(db::Connection* conn, const QString& sql,
             const std::vector<std::pair<QString, bv::Value>>& valores)
{
  db::Query q(conn);
  q.SetSQL(sql);
  for (const auto& [n, v] : valores)
    q.ParamByName(n).SetValue(v);
  q.ExecSQL();
}

} // namespace

// Used both by the list module and by Exclui, which opens the row through it. The select must keep
// numerorelatorio although it has no label, since Exclui reads that field by name to decide
// whether the report may be deleted.
TDescricaoCadastro DescricaoRelatorio()
{
  TDescricaoCadastro d;
  d.Modulo = kModulo;
  d.Tabela = QStringLiteral("relatorio");
  d.Chave = QStringLiteral("codrelatorio");
  d.PrefixoRotinas = QStringLiteral("Relatorio");
  d.SqlEdicao =
      QStringLiteral("select r.codrelatorio, r.nomerelatorio, r.modulo, r.orientacao, r.numerorelatorio, "
                     "r.tamanhofonte, r.zebrado from relatorio r where r.codrelatorio = :codrelatorio");
  d.Rotulos = {{QStringLiteral("codrelatorio"), QStringLiteral("Código")},
               {QStringLiteral("nomerelatorio"), QStringLiteral("Nome Relatório")},
               {QStringLiteral("modulo"), QStringLiteral("Módulo")},
               {QStringLiteral("orientacao"), QStringLiteral("Orientação")},
               {QStringLiteral("tamanhofonte"), QStringLiteral("Tamanho")},
               {QStringLiteral("zebrado"), QStringLiteral("Zebrar Linhas")}};
  return d;
}

namespace {

// A child row of a report, opened by its key within its report.
TDescricaoCadastro DescricaoItem(const QString& tabela, const QString& chave, const QString& sql,
                                 QMap<QString, QString> rotulos)
{
  TDescricaoCadastro d;
  d.Modulo = kModulo;
  d.Tabela = tabela;
  d.Chave = chave;
  d.SqlEdicao = sql;
  // The insert replaces an existing entry, so the key is labelled "Código" even if the caller's
  // map already has a label for it.
  rotulos.insert(chave, QStringLiteral("Código"));
  d.Rotulos = std::move(rotulos);
  d.FalhaExclusao = QStringLiteral("Não Foi Possível Excluir O Registro Selecionado!");
  // The prefix follows from the table name, and a table other than the first two gets
  // "OrdenacaoRelatorio". Another kind of child row would need its own branch here.
  d.PrefixoRotinas = tabela == u"relatoriocampo"    ? QStringLiteral("CampoCalculado")
                     : tabela == u"relatoriofiltro" ? QStringLiteral("Filtro")
                                                    : QStringLiteral("OrdenacaoRelatorio");
  return d;
}

} // namespace

// The where clause asks for the column's key and the report's together, so a column of another
// report opens no row. The label "Campo" sits on caption because a calculated column is known by
// its caption: GravaCampoCalculado stores its campo as empty text.
TDescricaoCadastro DescricaoCampoCalculado()
{
  return DescricaoItem(
      QStringLiteral("relatoriocampo"), QStringLiteral("codrelatoriocampo"),
      QStringLiteral(
          "select rc.codrelatoriocampo, rc.codrelatorio, rc.campo, rc.caption, rc.posicao, rc.visivel, "
          "rc.largura, rc.agrupar, rc.totalizar, rc.tipocampo, rc.alinhamento, rc.formula, rc.formato "
          "from relatoriocampo rc where rc.codrelatoriocampo = :codrelatoriocampo and rc.codrelatorio "
          "= :codrelatorio"),
      {{QStringLiteral("caption"), QStringLiteral("Campo")},
       {QStringLiteral("formula"), QStringLiteral("Fórmula")}});
}

TDescricaoCadastro DescricaoFiltro()
{
  return DescricaoItem(
      QStringLiteral("relatoriofiltro"), QStringLiteral("codrelatoriofiltro"),
      QStringLiteral(
          "select rf.codrelatoriofiltro, rf.codrelatorio, rf.filtro, rf.campo, rf.caption, "
          "rf.valorpadrao, rf.posicao, rf.tipocampo from relatoriofiltro rf where rf.codrelatorio = "
          ":codrelatorio and rf.codrelatoriofiltro = :codrelatoriofiltro"),
      {{QStringLiteral("campo"), QStringLiteral("Campo")},
       {QStringLiteral("filtro"), QStringLiteral("Filtro")},
       {QStringLiteral("valorpadrao"), QStringLiteral("Valor Padrão")}});
}

// Shares its name with the function in bv::retaguarda that describes the lists' saved orderings.
// Inside this namespace an unqualified call finds this one, so code that wants the other must
// qualify it.
TDescricaoCadastro DescricaoOrdenacao()
{
  return DescricaoItem(
      QStringLiteral("relatorioordenacao"), QStringLiteral("codrelatorioordenacao"),
      QStringLiteral(
          "select ro.codrelatorioordenacao, ro.codrelatorio, ro.campo, ro.caption, ro.decrescente, "
          "ro.posicao from relatorioordenacao ro where ro.codrelatorio = :codrelatorio and "
          "ro.codrelatorioordenacao = :codrelatorioordenacao"),
      {{QStringLiteral("campo"), QStringLiteral("Campo")},
       {QStringLiteral("decrescente"), QStringLiteral("Decrescente")}});
}

// The columns' expressions use the alias r, so the statement from SqlListaRelatorio has to give
// the relatorio table that alias.
TModuloRegistro ModuloListaRelatorio()
{
  TModuloRegistro m;
  m.Cadastro = DescricaoRelatorio();
  m.TituloLista = QStringLiteral("Lista Relatório");
  m.TituloCadastro = QStringLiteral("Cadastro Relatório");
  m.TituloHistorico = QStringLiteral("Histórico Relatório");
  m.SqlLista = TDMRelatorio::SqlListaRelatorio();
  m.Colunas = TColunasLista({{QStringLiteral("codrelatorio"), QStringLiteral("r.codrelatorio"),
                              QStringLiteral("Código"), TTipoColuna::Inteiro, 8},
                             {QStringLiteral("nomerelatorio"), QStringLiteral("r.nomerelatorio"),
                              QStringLiteral("Nome Relatório"), TTipoColuna::Texto, 50},
                             {QStringLiteral("orientacao"), QStringLiteral("r.orientacao"),
                              QStringLiteral("Orientação"), TTipoColuna::Texto, 12}});
  m.CampoNome = QStringLiteral("nomerelatorio");
  m.TituloNome = QStringLiteral("Nome Relatório");
  return m;
}

QString MensagemRelatorioFornecido()
{
  return QStringLiteral(
      "Relatório Elaborado Pela Brivant, Caso Seja Necessário Altera-lo Entre em Contato Com o Suporte!");
}

// Widths go from the list's unit to pixels at 8 per unit, so 50 becomes 400 and 8 becomes 64; a
// column without a width gets 65. The currency mark survives only on decimal columns, the same
// test that CarregaCamposRelatorio applies again when it stores them.
std::vector<TColunaGrade> ColunasDaLista(const TColunasLista& colunas)
{
  std::vector<TColunaGrade> r;
  for (const TColunaLista& c : colunas.Todas())
    r.push_back(
        {c, c.Largura > 0 ? c.Largura * 8.0 : 65.0, c.Visivel, c.Moeda && c.Tipo == TTipoColuna::Decimal});
  return r;
}

// These texts are what relatoriofiltro.filtro stores, and ValidaFiltro compares them word for
// word, so after a change here a filter saved with the old text is refused when it is saved again.
QStringList FiltrosDoTipo(const QString& tipocampo)
{
  if (tipocampo == u"TStringField")
    return {QStringLiteral("Igual"), QStringLiteral("Diferente"), QStringLiteral("Contém"),
            QStringLiteral("Não Contém")};
  if (Numerico(tipocampo))
    return {QStringLiteral("Maior ou Igual"), QStringLiteral("Menor ou Igual"), QStringLiteral("Maior"),
            QStringLiteral("Menor"),          QStringLiteral("Igual"),          QStringLiteral("Diferente")};
  if (tipocampo == u"TDateField")
    return {QStringLiteral("Igual"), QStringLiteral("Menor ou Igual"), QStringLiteral("Menor"),
            QStringLiteral("Maior"), QStringLiteral("Maior ou Igual")};
  // A type without filters gets an empty list, which makes ValidaFiltro refuse whatever filter is
  // chosen for it.
  return {};
}

// Also the set of accepted values: AtualizaCampo refuses an alignment that is not in this list
// word for word.
const QStringList& Alinhamentos()
{
  static const QStringList l{QStringLiteral("Esquerda"), QStringLiteral("Centralizado"),
                             QStringLiteral("Direita")};
  return l;
}

// AtualizaCampo accepts only these texts. CarregaCamposRelatorio and AtualizaCampo also write
// "Nenhuma", and the former "R$ 2 Casas Decimais", as literals of their own, so a text changed
// here must change there as well.
const QStringList& Formatos()
{
  static const QStringList l{QStringLiteral("Nenhuma"), QStringLiteral("2 Casas Decimais"),
                             QStringLiteral("4 Casas Decimais"), QStringLiteral("R$ 2 Casas Decimais"),
                             QStringLiteral("R$ 4 Casas Decimais")};
  return l;
}

// The connection is kept as a plain pointer and must outlive this object. The columns are moved in
// and must be those of the list the report belongs to, because they decide which stored rows Le
// keeps.
TModuloRelatorio::TModuloRelatorio(db::Connection* conn, TColunasLista colunas)
    : conn_(conn), colunas_(std::move(colunas))
{
}

// Returns a reference, so callers have no null to test. Le uses PorCampo instead, because there an
// unknown field is a normal case that is skipped.
const TColunaLista& TModuloRelatorio::Coluna(const QString& campo) const
{
  return colunas_.Exige(campo);
}

// Reads headers only, without columns, filters or sort keys; a module without reports gives an
// empty vector.
std::vector<TItemListaRelatorio> TModuloRelatorio::Lista(const QString& modulo) const
{
  db::Query q(conn_);
  q.SetSQL(
      QStringLiteral("select codrelatorio, nomerelatorio, orientacao from relatorio where modulo = :modulo "
                     "order by codrelatorio"));
  q.ParamByName("modulo").SetAsString(modulo);
  q.Open();
  return bv::LeLinhas<TItemListaRelatorio>(q);
}

// For callers that need an existing report: a code without a header row raises an exception.
TDefinicaoRelatorio TModuloRelatorio::Carrega(int32_t codrelatorio) const
{
  return Le(codrelatorio, true);
}

// The same reading with the header optional. For a code without a header row the result still
// carries the code and the child rows that are found, with the header fields at their defaults.
// ValidaCampoCalculado and ValidaOrdenacao read the report this way.
TDefinicaoRelatorio TModuloRelatorio::Itens(int32_t codrelatorio) const
{
  return Le(codrelatorio, false);
}

// Empties the report in one transaction so that the three kinds of child row go together. The
// header row stays; Exclui deletes it afterwards.
void TModuloRelatorio::ExcluiItens(int32_t codrelatorio)
{
  bv::EmTransacao(conn_, [&] {
    ExcluirCampos(codrelatorio);
    ExcluirFiltros(codrelatorio);
    ExcluirOrdenacoes(codrelatorio);
  });
}

void TModuloRelatorio::ExcluirCampos(int32_t codrelatorio)
{
  ExecutaDoRelatorio(&TDMRelatorio::QDeletaCampos, conn_, codrelatorio);
}

void TModuloRelatorio::ExcluirFiltros(int32_t codrelatorio)
{
  ExecutaDoRelatorio(&TDMRelatorio::QDeletaFiltros, conn_, codrelatorio);
}

void TModuloRelatorio::ExcluirOrdenacoes(int32_t codrelatorio)
{
  ExecutaDoRelatorio(&TDMRelatorio::QDeletaOrdenacao, conn_, codrelatorio);
}

// Builds the definition in four readings: header, columns, filters, sort keys. Each is copied into
// `d`, so the result does not depend on the datasets once it is returned.
TDefinicaoRelatorio TModuloRelatorio::Le(int32_t codrelatorio, bool exigeCabecalho) const
{
  TDefinicaoRelatorio d;
  d.Codrelatorio = codrelatorio;
  db::Query& q = AbreDoRelatorio(&TDMRelatorio::QRelatorio, conn_, codrelatorio);
  if (q.IsEmpty() && exigeCabecalho)
    throw bv::Exception(QStringLiteral("Relatório %1 Não Encontrado!").arg(codrelatorio));
  // The code is not among the members read, since it was already set from the argument; that way
  // it is there even when no header row exists.
  if (!q.IsEmpty())
    bv::LeLinha(q, d,
                {&TDefinicaoRelatorio::Nomerelatorio, &TDefinicaoRelatorio::Modulo,
                 &TDefinicaoRelatorio::Orientacao, &TDefinicaoRelatorio::Numerorelatorio,
                 &TDefinicaoRelatorio::Tamanhofonte, &TDefinicaoRelatorio::Zebrado});

  // A row naming a field the list no longer has is left out; the stored type is the list's, whatever the
  // row says.
  db::Query& c = AbreDoRelatorio(&TDMRelatorio::TabCampo, conn_, codrelatorio);
  for (const TLinhaCampo& l : bv::LeLinhas<TLinhaCampo>(c)) {
    TCampoRelatorio campo = l.Registro();
    // A calculated column has no counterpart in the list, so it skips the lookup and keeps its
    // stored values.
    if (!campo.Calculado()) {
      const TColunaLista* col = colunas_.PorCampo(campo.Campo);
      if (!col) continue;
      // The list's own spelling of the name replaces the stored one, which lets ValidaOrdenacao
      // compare names with a plain ==.
      campo.Campo = col->Campo;
      campo.Tipocampo = NomeClasseCampo(col->Tipo);
    }
    d.Campos.push_back(std::move(campo));
  }

  db::Query& f = AbreDoRelatorio(&TDMRelatorio::QFiltro, conn_, codrelatorio);
  // A filter on a field the list does not have is left out, as with the columns. The braces fill
  // TFiltroRelatorio in the order its members are declared, so reordering them there would mix up
  // values here.
  for (const TLinhaFiltro& l : bv::LeLinhas<TLinhaFiltro>(f))
    if (const TColunaLista* col = colunas_.PorCampo(l.Campo))
      d.Filtros.push_back(
          {l.Codrelatoriofiltro, l.Filtro, col->Campo, l.Caption, l.Valorpadrao, NomeClasseCampo(col->Tipo)});

  db::Query& o = AbreDoRelatorio(&TDMRelatorio::QOrdenacao, conn_, codrelatorio);
  // The same rule for sort keys. A key left out stays in the table, and the positions of the
  // others are not renumbered, so the loaded positions can have gaps: 1 and 3 when the key at 2 is
  // dropped.
  for (const TLinhaOrdenacao& l : bv::LeLinhas<TLinhaOrdenacao>(o))
    if (const TColunaLista* col = colunas_.PorCampo(l.Campo))
      d.Ordenacoes.push_back({l.Codrelatorioordenacao, col->Campo, l.Caption, l.Decrescente, l.Posicao});
  return d;
}

// Inserts the header first because its generated code is what the column rows refer to, then
// stores one column for each grid column and returns the code.
int32_t TModuloRelatorio::Novo(const QString& modulo, const QString& nome,
                               const std::vector<TColunaGrade>& grade)
{
  // A name of blanks only counts as missing. The name is stored trimmed, so "  Vendas " is saved
  // as "Vendas".
  if (nome.trimmed().isEmpty()) throw bv::Exception(QStringLiteral("Nome Relatório Não Informado"));
  return bv::EmTransacao(conn_, [&] {
    const int32_t cod =
        Insere(conn_,
               QStringLiteral("insert into relatorio (nomerelatorio, modulo) values (:nome, :modulo) "
                              "returning codrelatorio"),
               {{QStringLiteral("nome"), nome.trimmed()}, {QStringLiteral("modulo"), modulo}});
    // Called inside this transaction so that header and columns belong to the same unit of work.
    CarregaCamposRelatorio(cod, grade);
    return cod;
  });
}

// Writes the four settings a user can change. The module and numerorelatorio are left alone.
void TModuloRelatorio::GravaCabecalho(const TDefinicaoRelatorio& d)
{
  if (d.Fornecido()) throw bv::Exception(MensagemRelatorioFornecido());
  if (d.Nomerelatorio.trimmed().isEmpty())
    throw bv::Exception(QStringLiteral("Nome Relatório Não Informado"));
  // The condition on numerorelatorio repeats the check in the database, so a definition whose copy
  // of the number is out of date cannot alter a supplied report. A null number counts as 0 and is
  // editable; a row with a number above 0 matches nothing, and no error is raised for it here.
  Executa(
      conn_,
      QStringLiteral(
          "update relatorio set nomerelatorio = :nome, orientacao = :orientacao, tamanhofonte = :tamanho, "
          "zebrado = :zebrado where codrelatorio = :codrelatorio and coalesce(numerorelatorio, 0) <= 0"),
      {{QStringLiteral("nome"), d.Nomerelatorio.trimmed()},
       {QStringLiteral("orientacao"), d.Orientacao},
       {QStringLiteral("tamanho"), d.Tamanhofonte},
       {QStringLiteral("zebrado"), d.Zebrado},
       {QStringLiteral("codrelatorio"), d.Codrelatorio}});
}

// Replaces the report's columns with those of the grid. The old ones are deleted in the same
// transaction, and the new positions follow the order of `grade`, starting at 0: three columns get
// 0, 1 and 2.
void TModuloRelatorio::CarregaCamposRelatorio(int32_t codrelatorio, const std::vector<TColunaGrade>& grade)
{
  bv::EmTransacao(conn_, [&] {
    ExcluirCampos(codrelatorio);
    int i = 0;
    for (const TColunaGrade& g : grade) {
      // Only visibility, width and the currency mark come from the grid. Name, title and type are
      // looked up in this module's columns, so that what is stored agrees with what Le later
      // expects.
      const TColunaLista& col = Coluna(g.Coluna.Campo);
      // Tested again here because the grid may come from a caller that did not use ColunasDaLista;
      // a currency mark on an integer column ends up as "Nenhuma".
      const bool moeda = g.Moeda && col.Tipo == TTipoColuna::Decimal;
      Executa(
          conn_,
          QStringLiteral(
              "insert into relatoriocampo (codrelatorio, campo, caption, posicao, visivel, largura, "
              "tipocampo, formato) values (:codrelatorio, :campo, :caption, :posicao, :visivel, :largura, "
              ":tipocampo, :formato)"),
          {{QStringLiteral("codrelatorio"), codrelatorio},
           {QStringLiteral("campo"), col.Campo},
           {QStringLiteral("caption"), col.Titulo},
           {QStringLiteral("posicao"), i++},
           {QStringLiteral("visivel"), g.Visivel},
           {QStringLiteral("largura"), g.LarguraPixels},
           {QStringLiteral("tipocampo"), NomeClasseCampo(col.Tipo)},
           {QStringLiteral("formato"),
            moeda ? QStringLiteral("R$ 2 Casas Decimais") : QStringLiteral("Nenhuma")}});
    }
  });
}

void TModuloRelatorio::Exclui(int32_t codrelatorio, const TContextoRetaguarda& ctx)
{
  // By its key alone: whatever its rows name, a report can be deleted.
  bv::EmTransacao(conn_, [&] {
    // The context is copied so that its connection can be replaced: the register has to work on
    // conn_, or its reading and its history would fall outside this transaction.
    TContextoRetaguarda c = ctx;
    c.Conexao = conn_;
    TCadastroPadrao cad(c, DescricaoRelatorio());
    cad.Abre(codrelatorio);
    if (cad.Tabela.IsEmpty())
      throw bv::Exception(QStringLiteral("Relatório %1 Não Encontrado!").arg(codrelatorio));
    // Supplied reports carry a number above 0. The number is read from the stored row, not from a
    // definition held by the caller.
    if (cad.Tabela.FieldByName("numerorelatorio").AsInteger() > 0)
      throw bv::Exception(MensagemRelatorioFornecido());
    // The history is written while the record is still open and present in the table, so this has
    // to come before the deletes.
    cad.GravaHistoricoRegistro(taExclusao);
    // Child rows go before the header, so none is left pointing to a report that no longer exists.
    ExcluiItens(codrelatorio);
    Executa(conn_, QStringLiteral("delete from relatorio where codrelatorio = :codrelatorio"),
            {{QStringLiteral("codrelatorio"), codrelatorio}});
  });
}

// Stores how a column is shown: visibility, width, total, alignment and format. Caption and
// formula of a calculated column are saved by GravaCampoCalculado instead.
void TModuloRelatorio::AtualizaCampo(const TCampoRelatorio& c)
{
  // Only decimal and calculated columns can be totalled or formatted. For a TIntegerField sent
  // with a total and "2 Casas Decimais", the row gets no total and "Nenhuma". A negative width is
  // stored as 0.
  const bool totalizavel = c.Tipocampo == u"TFloatField" || c.Calculado();
  // The format is checked before it may be replaced by "Nenhuma", so an unknown text raises even
  // for a column whose format would not be kept.
  if (!Alinhamentos().contains(c.Alinhamento) || !Formatos().contains(c.Formato))
    throw bv::Exception(QStringLiteral("Alinhamento ou Formatação Inválida"));
  Executa(conn_,
          QStringLiteral(
              "update relatoriocampo set visivel = :visivel, largura = :largura, totalizar = :totalizar, "
              "alinhamento = :alinhamento, formato = :formato where codrelatoriocampo = :codigo"),
          {{QStringLiteral("visivel"), c.Visivel},
           {QStringLiteral("largura"), std::max(0.0, c.Largura)},
           {QStringLiteral("totalizar"), totalizavel && c.Totalizar},
           {QStringLiteral("alinhamento"), c.Alinhamento},
           {QStringLiteral("formato"), totalizavel ? c.Formato : QStringLiteral("Nenhuma")},
           {QStringLiteral("codigo"), c.Codrelatoriocampo}});
}

// One statement for the whole report; a definition already loaded keeps its old Visivel values
// until it is read again.
void TModuloRelatorio::MarcaTodos(int32_t codrelatorio, bool visivel)
{
  ExecutaDoRelatorio(visivel ? &TDMRelatorio::QMarcarTodos : &TDMRelatorio::QDesmarcarTodos, conn_, codrelatorio);
}

// The statement works on the stored marks, so changes made on screen must have been saved with
// AtualizaCampo before this runs.
void TModuloRelatorio::ExcluiNaoMarcados(int32_t codrelatorio)
{
  ExecutaDoRelatorio(&TDMRelatorio::QDeletaNaoMarcados, conn_, codrelatorio);
}

// The columns a formula may name: visible and numeric. Calculated columns are not numeric here, so
// one formula cannot build on another. The pointers lead into d.Campos, so `d` must outlive the
// result and its columns must not be added or removed meanwhile.
std::vector<const TCampoRelatorio*> TModuloRelatorio::CamposCalculaveis(const TDefinicaoRelatorio& d)
{
  std::vector<const TCampoRelatorio*> r;
  for (const TCampoRelatorio& c : d.Campos)
    if (c.Visivel && Numerico(c.Tipocampo)) r.push_back(&c);
  // The comparison is case-sensitive, which puts "Valor" before "desconto". Columns with equal
  // captions keep the order they have in the report.
  std::stable_sort(r.begin(), r.end(), [](auto* a, auto* b) { return a->Caption < b->Caption; });
  return r;
}

// Returns the column as it may be stored and writes nothing itself. `c` is taken by value, so the
// caller's copy is not changed.
TCampoRelatorio TModuloRelatorio::ValidaCampoCalculado(int32_t codrelatorio, TCampoRelatorio c) const
{
  const TDefinicaoRelatorio d = Itens(codrelatorio);
  if (d.Fornecido()) throw bv::Exception(MensagemRelatorioFornecido());
  c.Caption = c.Caption.trimmed();
  if (c.Caption.isEmpty()) throw bv::Exception(QStringLiteral("Campo Não Informado"));
  // Captions must be unique within the report regardless of case, since formulas refer to columns
  // by caption: "total" is refused when "Total" exists. The row's own code is skipped, so a column
  // can be saved again under its own name.
  for (const TCampoRelatorio& o : d.Campos)
    if (o.Codrelatoriocampo != c.Codrelatoriocampo && o.Caption.compare(c.Caption, Qt::CaseInsensitive) == 0)
      throw bv::Exception(
          QStringLiteral("Campo %1 já Informado no Código %2").arg(c.Caption).arg(o.Codrelatoriocampo));
  QStringList captions;
  for (const TCampoRelatorio* n : CamposCalculaveis(d))
    captions << n->Caption;
  // Called for its check alone: the result is dropped, and the formula goes on to be stored as
  // text. The captions passed are the names the formula is read against.
  TFormula::Le(c.Formula, captions);
  c.Tipocampo = kCalculado;
  // A calculated column has no field of the list behind it, and the insert writes an empty campo
  // as well.
  c.Campo.clear();
  return c;
}

// Validates, then updates when the column already has a code above 0 and inserts otherwise. It
// returns the code in both cases.
int32_t TModuloRelatorio::GravaCampoCalculado(int32_t codrelatorio, TCampoRelatorio c)
{
  c = ValidaCampoCalculado(codrelatorio, std::move(c));
  // An update touches caption and formula only; position, visibility and width stay as stored.
  // Report code and type are part of the condition, so a column of the list or of another report
  // is never rewritten by a mistaken code.
  if (c.Codrelatoriocampo > 0) {
    Executa(conn_,
            QStringLiteral(
                "update relatoriocampo set caption = :caption, formula = :formula where codrelatoriocampo = "
                ":codigo and codrelatorio = :codrelatorio and tipocampo = 'Calculado'"),
            {{QStringLiteral("caption"), c.Caption},
             {QStringLiteral("formula"), c.Formula},
             {QStringLiteral("codigo"), c.Codrelatoriocampo},
             {QStringLiteral("codrelatorio"), codrelatorio}});
    return c.Codrelatoriocampo;
  }
  // A new column takes its position from the data module's statement. A width of 0 or less becomes
  // 65, the same default that ColunasDaLista uses.
  return Insere(
      conn_,
      QStringLiteral("insert into relatoriocampo (codrelatorio, campo, caption, posicao, visivel, largura, "
                     "tipocampo, formula) values (:codrelatorio, '', :caption, :posicao, :visivel, :largura, "
                     "'Calculado', :formula) returning codrelatoriocampo"),
      {{QStringLiteral("codrelatorio"), codrelatorio},
       {QStringLiteral("caption"), c.Caption},
       {QStringLiteral("posicao"), ProximaPosicao(conn_, &TDMRelatorio::QUltimaPosicao, codrelatorio)},
       {QStringLiteral("visivel"), c.Visivel},
       {QStringLiteral("largura"), c.Largura > 0 ? c.Largura : 65.0},
       {QStringLiteral("formula"), c.Formula}});
}

// Checks the filter against the list's column and returns it with name, title and type taken from
// there, so whatever the caller put in Caption and Tipocampo is replaced.
TFiltroRelatorio TModuloRelatorio::ValidaFiltro(TFiltroRelatorio f) const
{
  const TColunaLista& col = Coluna(f.Campo);
  const QString tipo = NomeClasseCampo(col.Tipo);
  if (f.Filtro.isEmpty()) throw bv::Exception(QStringLiteral("Selecione o Filtro Para Continuar!"));
  // The type decides what is allowed: "Contém" passes for a text column and is refused for a
  // number or a date.
  if (!FiltrosDoTipo(tipo).contains(f.Filtro))
    throw bv::Exception(QStringLiteral("Filtro %1 Não Permitido Para o Campo %2").arg(f.Filtro, col.Titulo));
  f.Campo = col.Campo;
  f.Caption = col.Titulo;
  f.Tipocampo = tipo;
  return f;
}

int32_t TModuloRelatorio::GravaFiltro(int32_t codrelatorio, TFiltroRelatorio f)
{
  f = ValidaFiltro(std::move(f));
  std::vector<std::pair<QString, bv::Value>> v{{QStringLiteral("codrelatorio"), codrelatorio},
                                               {QStringLiteral("filtro"), f.Filtro},
                                               {QStringLiteral("campo"), f.Campo},
                                               {QStringLiteral("caption"), f.Caption},
                                               {QStringLiteral("valorpadrao"), f.Valorpadrao},
                                               {QStringLiteral("tipocampo"), f.Tipocampo}};
  // The code is added only for the update, because the insert has no :codigo parameter. The
  // remaining six values serve both statements.
  if (f.Codrelatoriofiltro > 0) {
    v.emplace_back(QStringLiteral("codigo"), f.Codrelatoriofiltro);
    Executa(
        conn_,
        QStringLiteral(
            "update relatoriofiltro set filtro = :filtro, campo = :campo, caption = :caption, valorpadrao "
            "= :valorpadrao, tipocampo = :tipocampo where codrelatoriofiltro = :codigo and codrelatorio = "
            ":codrelatorio"),
        v);
    return f.Codrelatoriofiltro;
  }
  return Insere(
      conn_,
      QStringLiteral(
          "insert into relatoriofiltro (codrelatorio, filtro, campo, caption, valorpadrao, tipocampo) "
          "values (:codrelatorio, :filtro, :campo, :caption, :valorpadrao, :tipocampo) "
          "returning codrelatoriofiltro"),
      v);
}

// A sort key must name a column that the report itself shows: present in the list, not calculated,
// visible in the report and not logical. Name and caption then come from the list's column.
TOrdenacaoRelatorio TModuloRelatorio::ValidaOrdenacao(int32_t codrelatorio, TOrdenacaoRelatorio o) const
{
  const TColunaLista& col = Coluna(o.Campo);
  const TDefinicaoRelatorio d = Itens(codrelatorio);
  bool visivel = false;
  // Looks at the marks stored in the database, so a column made visible on screen but not yet
  // saved does not count. A column missing from the report is treated like a hidden one.
  for (const TCampoRelatorio& c : d.Campos)
    if (!c.Calculado() && c.Campo == col.Campo && c.Visivel) visivel = true;
  if (col.Tipo == TTipoColuna::Logico || !visivel)
    throw bv::Exception(QStringLiteral("Campo %1 Não Pode Ser Ordenado").arg(col.Titulo));
  o.Campo = col.Campo;
  o.Caption = col.Titulo;
  return o;
}

// Follows the same pattern as GravaCampoCalculado: validate, update by code, or insert and return
// the new code.
int32_t TModuloRelatorio::GravaOrdenacao(int32_t codrelatorio, TOrdenacaoRelatorio o)
{
  o = ValidaOrdenacao(codrelatorio, std::move(o));
  const TColunaLista& col = Coluna(o.Campo);
  // The position is not part of the update; SobeOrdenacao and DesceOrdenacao change it.
  if (o.Codrelatorioordenacao > 0) {
    Executa(
        conn_,
        QStringLiteral(
            "update relatorioordenacao set campo = :campo, caption = :caption, decrescente = :decrescente "
            "where codrelatorioordenacao = :codigo and codrelatorio = :codrelatorio"),
        {{QStringLiteral("campo"), col.Campo},
         {QStringLiteral("caption"), col.Titulo},
         {QStringLiteral("decrescente"), o.Decrescente},
         {QStringLiteral("codigo"), o.Codrelatorioordenacao},
         {QStringLiteral("codrelatorio"), codrelatorio}});
    return o.Codrelatorioordenacao;
  }
  return Insere(
      conn_,
      QStringLiteral(
          "insert into relatorioordenacao (codrelatorio, campo, caption, decrescente, posicao) values "
          "(:codrelatorio, :campo, :caption, :decrescente, :posicao) returning codrelatorioordenacao"),
      {{QStringLiteral("codrelatorio"), codrelatorio},
       {QStringLiteral("campo"), col.Campo},
       {QStringLiteral("caption"), col.Titulo},
       {QStringLiteral("decrescente"), o.Decrescente},
       {QStringLiteral("posicao"),
        ProximaPosicao(conn_, &TDMRelatorio::QUltimaPosicaoOrdenacao, codrelatorio)}});
}

// Runs the same statement that GravaCampoCalculado uses for a new column, so both get their number
// from one place.
int32_t TModuloRelatorio::ProximaPosicaoCampo(int32_t codrelatorio) const
{
  return ProximaPosicao(conn_, &TDMRelatorio::QUltimaPosicao, codrelatorio);
}

int32_t TModuloRelatorio::ProximaPosicaoOrdenacao(int32_t codrelatorio) const
{
  return ProximaPosicao(conn_, &TDMRelatorio::QUltimaPosicaoOrdenacao, codrelatorio);
}

// Only the key is compared, so this removes list columns and calculated ones alike.
void TModuloRelatorio::ExcluiCampo(int32_t codigo)
{
  Executa(conn_, QStringLiteral("delete from relatoriocampo where codrelatoriocampo = :codigo"),
          {{QStringLiteral("codigo"), codigo}});
}

void TModuloRelatorio::ExcluiFiltro(int32_t codigo)
{
  Executa(conn_, QStringLiteral("delete from relatoriofiltro where codrelatoriofiltro = :codigo"),
          {{QStringLiteral("codigo"), codigo}});
}

void TModuloRelatorio::ExcluiOrdenacao(int32_t codigo)
{
  Executa(conn_, QStringLiteral("delete from relatorioordenacao where codrelatorioordenacao = :codigo"),
          {{QStringLiteral("codigo"), codigo}});
}

// Shared by the four methods below. `tabela` and `chave` are put into the SQL as text, because a
// parameter cannot stand for a table or column name, so they must be fixed names from the code, as
// those callers pass. `delta` is -1 for up and 1 for down, and the two dataset members must match
// it.
void TModuloRelatorio::Move(const QString& tabela, const QString& chave, int32_t codrelatorio, int32_t codigo,
                            int delta, db::Query TDMRelatorio::* vizinha, db::Query TDMRelatorio::* selecionado)
{
  bv::EmTransacao(conn_, [&] {
    db::Query q(conn_);
    // The row stays locked until the transaction ends, so two moves of the same row cannot both
    // start from the same position.
    q.SetSQL(QStringLiteral(
                 "select posicao from %1 where %2 = :codigo and codrelatorio = :codrelatorio for update")
                 .arg(tabela, chave));
    q.ParamByName("codigo").SetAsInteger(codigo);
    q.ParamByName("codrelatorio").SetAsInteger(codrelatorio);
    q.Open();
    // A code that does not belong to this report leaves everything unchanged.
    if (q.IsEmpty()) return;
    const int32_t p = q.Fields(0).AsInteger();
    // Moving up from position 3 gives vizinha 2 and posicao 3; moving down gives vizinha 4. The
    // two loops below pick their parameters from this list by index, so its order matters.
    const std::vector<std::pair<QString, bv::Value>> v{{QStringLiteral("codrelatorio"), codrelatorio},
                                                       {QStringLiteral("vizinha"), p + delta},
                                                       {QStringLiteral("posicao"), p},
                                                       {QStringLiteral("codigo"), codigo}};
    db::Query n(conn_);
    // Counts the rows on the side the move goes to: smaller positions for up, larger ones for
    // down.
    n.SetSQL(
        QStringLiteral("select count(*) from %1 where codrelatorio = :codrelatorio and (posicao %2 :posicao)")
            .arg(tabela, delta < 0 ? QStringLiteral("<") : QStringLiteral(">")));
    n.ParamByName("codrelatorio").SetAsInteger(codrelatorio);
    n.ParamByName("posicao").SetAsInteger(p);
    n.Open();
    if (n.Fields(0).AsInteger() == 0) return; // the first up, the last down
    db::Query& a = ConsultaRelatorio(vizinha, conn_);
    // The first statement deals with the neighbour and receives the report's code and both
    // positions.
    for (const auto& [nome, valor] : {v[0], v[1], v[2]})
      a.ParamByName(nome).SetValue(valor);
    a.ExecSQL();
    db::Query& b = ConsultaRelatorio(selecionado, conn_);
    // The second deals with the chosen row and finds it by key, since its old position may no
    // longer single it out after the first statement.
    for (const auto& [nome, valor] : {v[1], v[3]})
      b.ParamByName(nome).SetValue(valor);
    b.ExecSQL();
  });
}

// Up means towards smaller positions, so the pair of statements lowers the previous column and
// raises the selected one.
void TModuloRelatorio::SobeCampo(int32_t codrelatorio, int32_t codrelatoriocampo)
{
  Move(QStringLiteral("relatoriocampo"), QStringLiteral("codrelatoriocampo"), codrelatorio, codrelatoriocampo, -1,
       &TDMRelatorio::QDesceCampoAnterior, &TDMRelatorio::QSobeCampoSelecionado);
}

void TModuloRelatorio::DesceCampo(int32_t codrelatorio, int32_t codrelatoriocampo)
{
  Move(QStringLiteral("relatoriocampo"), QStringLiteral("codrelatoriocampo"), codrelatorio, codrelatoriocampo, 1,
       &TDMRelatorio::QSobeProximoCampo, &TDMRelatorio::QDesceCampoSelecionado);
}

void TModuloRelatorio::SobeOrdenacao(int32_t codrelatorio, int32_t codrelatorioordenacao)
{
  Move(QStringLiteral("relatorioordenacao"), QStringLiteral("codrelatorioordenacao"), codrelatorio,
       codrelatorioordenacao, -1, &TDMRelatorio::QDesceOrdenacaoAnterior,
       &TDMRelatorio::QSobeOrdenacaoSelecionado);
}

// Uses the sort keys' own pair of statements; passing those of the columns would renumber the
// wrong table.
void TModuloRelatorio::DesceOrdenacao(int32_t codrelatorio, int32_t codrelatorioordenacao)
{
  Move(QStringLiteral("relatorioordenacao"), QStringLiteral("codrelatorioordenacao"), codrelatorio,
       codrelatorioordenacao, 1, &TDMRelatorio::QSobeProximoOrdenacao,
       &TDMRelatorio::QDesceOrdenacaoSelecionado);
}

} // namespace bv::retaguarda::relatorio
