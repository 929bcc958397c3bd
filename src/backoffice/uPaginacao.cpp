/*
 * Shows the result of a caller's query one page at a time, with search, ordering and totals. The
 * setters record what is wanted and Abre puts it to use: it takes the pending defaults, rebuilds
 * the SQL from the text saved at the first opening, binds the values, appends the page and opens
 * the query. It also keeps the unpaged text and its values, from which Conta gets the total when
 * the page read could not tell it. contado_ links the two: while it is false, the total and the
 * values derived from it are stale until Conta has run.
 */
#include "backoffice/uPaginacao.h"

#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/rtl/AsciiCaixa.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace bv::retaguarda {

namespace {
// What each opening appends to the list's text: the current page.
const QString kLinhaPagina = QStringLiteral("\n   LIMIT :itenspagina OFFSET( :pagina - 1) * :itenspagina   ");
} // namespace

QString TPaginacao::SemPagina(const QString& sql)
{
  // Only a text that ends with exactly the clause Abre appends is shortened; other text comes back
  // unchanged.
  return sql.endsWith(kLinhaPagina) ? sql.chopped(kLinhaPagina.size()) : sql;
}

TPaginacao::TPaginacao(db::Query& Q, TColunasLista Colunas, QString Chave)
    : q_(Q), colunas_(std::move(Colunas)), chave_(std::move(Chave))
{
  // A key the list lacks fails here and not at the first opening, where Abre looks it up again.
  if (!chave_.isEmpty()) colunas_.Exige(chave_);
}

void TPaginacao::SetItensPorPaginaTexto(const QString& t)
{
  limiteTexto_ = t;
  // The same page number covers other rows under another page size, so the position is given up.
  PaginaAtual = 1;
}

int TPaginacao::ItensPorPagina() const
{
  // The result is at least 1 whatever the combo or the default holds; the page totals divide by
  // it.
  const int padrao = ItensPorPaginaDefault > 0 ? ItensPorPaginaDefault : 25;
  bool ok = false;
  const int n = limiteTexto_.trimmed().toInt(&ok);
  return ok && n > 0 ? n : padrao;
}

void TPaginacao::OrdenaPor(const QString& campo)
{
  const TColunaLista& c = colunas_.Exige(campo);
  // Descending is chosen only when this column is already ordered ascending; a newly chosen column
  // starts ascending.
  SetOrdenacao(c.Campo, campoOrdenado_ == c.Campo && !decrescente_);
}

void TPaginacao::SetOrdenacao(const QString& campo, bool Decrescente)
{
  // The column's own spelling of the field is kept, since OrdenaPor compares it exactly. The title
  // text is emptied with it, so SetTextoCampoOrdenado has to come after this call.
  campoOrdenado_ = colunas_.Exige(campo).Campo;
  textoCampoOrdenado_.clear();
  decrescente_ = Decrescente;
  comDirecao_ = true;
  PaginaAtual = 1;
}

void TPaginacao::SetOrdenacaoSemDirecao(const QString& campo)
{
  SetOrdenacao(campo, false);
  // SetOrdenacao has just marked the direction as named, so the flag can only be lowered after it.
  comDirecao_ = false;
}

QString TPaginacao::CampoOrdenacao() const
{
  const TColunaLista* c = colunas_.PorCampo(campoOrdenado_);
  return c ? c->Termo() + (decrescente_ ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) : QString();
}

QString TPaginacao::TextoCampoOrdenado() const
{
  if (!textoCampoOrdenado_.isEmpty()) return textoCampoOrdenado_;
  const TColunaLista* c = colunas_.PorCampo(campoOrdenado_);
  return c ? c->Titulo : QString();
}

QStringList TPaginacao::CamposPesquisa() const
{
  QStringList r{QStringLiteral("Todos")};
  for (const TColunaLista* c : colunas_.Visiveis()) r << TituloSemSeta(c->Titulo);
  return r;
}

void TPaginacao::SetCampoPesquisar(const QString& titulo)
{
  const TColunaLista* c = colunas_.PorTitulo(titulo);
  campoPesquisar_ = c && c->Visivel ? c->Titulo : QStringLiteral("Todos");
  const QStringList ops = OperadoresPesquisa();
  operadorPesquisa_ = ops.isEmpty() ? QString() : ops.first();
  textoPesquisar_.clear();
}

QStringList TPaginacao::OperadoresPesquisa() const
{
  const TColunaLista* c = campoPesquisar_ == u"Todos" ? nullptr : colunas_.PorTitulo(campoPesquisar_);
  if (!c) return {};
  switch (c->Tipo) {
  case TTipoColuna::Texto: return {QStringLiteral("Contém"), QStringLiteral("Igual")};
  case TTipoColuna::Inteiro:
  case TTipoColuna::Decimal:
  case TTipoColuna::Data:
    return {QStringLiteral("Igual"), QStringLiteral("Maior"), QStringLiteral("Maior ou Igual"), QStringLiteral("Menor"),
            QStringLiteral("Menor ou Igual"), QStringLiteral("Entre")};
  case TTipoColuna::Logico: return {};
  }
  return {};
}

QString TPaginacao::FundoEdtPesquisa() const
{
  if (operadorPesquisa_ == u"Entre")
    return QStringLiteral("De: ") + campoPesquisar_ + QStringLiteral(" Até: ") + campoPesquisar_;
  return QStringLiteral("  ");
}

// Builds the condition of one column for one term. An empty result means that the term does not
// suit the column, such as "abc" on a number, and CondicaoPesquisa skips it. seq keeps the
// parameter names distinct, while contador tells "Entre" which bound the term is.
TCondicaoSql TPaginacao::CondicaoCampo(const TColunaLista& c, const QString& termo, int contador, int& seq) const
{
  TCondicaoSql r;
  const QString par = QStringLiteral("bvpesquisa%1").arg(seq);
  const QString& op = operadorPesquisa_;
  auto comparacao = [&]() -> QString {
    if (op.isEmpty() || op == u"Igual" || op == u"Contém") return QStringLiteral(" = ");
    if (op == u"Maior") return QStringLiteral(" > ");
    if (op == u"Maior ou Igual") return QStringLiteral(" >= ");
    if (op == u"Menor") return QStringLiteral(" < ");
    if (op == u"Menor ou Igual") return QStringLiteral(" <= ");
    // The first number or date is the lower bound and the second the upper; a third gets no
    // comparison and so no condition.
    if (op == u"Entre") return contador == 1 ? QStringLiteral(" >= ") : contador == 2 ? QStringLiteral(" <= ") : QString();
    return {};
  };
  switch (c.Tipo) {
  case TTipoColuna::Texto:
    // The cast lets ilike, which ignores case, take a column that is not text in the database. An
    // operator other than these two leaves the condition empty.
    if (op.isEmpty() || op == u"Contém") {
      r.Texto = c.Termo() + QStringLiteral("::text ilike :") + par;
      r.Valores.emplace_back(par, QStringLiteral("%") + termo + QStringLiteral("%"));
    } else if (op == u"Igual") {
      r.Texto = c.Termo() + QStringLiteral(" = :") + par;
      r.Valores.emplace_back(par, termo);
    }
    break;
  case TTipoColuna::Inteiro:
  case TTipoColuna::Decimal: {
    QString t = termo;
    // Only the first comma becomes a dot: "12,5" reads as 12.5, while "1.234,5" becomes "1.234.5",
    // which is no number and gives no condition.
    const int virgula = t.indexOf(u',');
    if (virgula >= 0) t[virgula] = u'.';
    bool ok = false;
    const double v = t.toDouble(&ok);
    const QString cmp = comparacao();
    // A zero is taken only as the bare "0".
    if (!ok || cmp.isEmpty() || (v == 0 && termo != u"0")) break;
    r.Texto = c.Termo() + cmp + QStringLiteral(":") + par;
    // On an integer column "7" is bound as an integer, but "7,5" stays a fraction so that the
    // comparison keeps its meaning.
    if (c.Tipo == TTipoColuna::Inteiro && v == double(qint64(v)))
      r.Valores.emplace_back(par, int64_t(v));
    else
      r.Valores.emplace_back(par, v);
    break;
  }
  case TTipoColuna::Data: {
    // Any date or date-and-time text the operator types ("1/3/2026", "01/03/26 10:30").
    TDateTime dt;
    const QString cmp = comparacao();
    if (!bv::TryStrToDateTime(termo, dt) || cmp.isEmpty()) break;
    // The day is the whole part of the value, so no fraction means no time of day. The column is
    // then cut to its date, and "Igual" finds the rows of that day at any hour.
    if (double(dt) == std::floor(double(dt))) {
      r.Texto = QStringLiteral("cast(%1 as date)").arg(c.Termo()) + cmp + QStringLiteral(":") + par;
      r.Valores.emplace_back(par, TDate(dt));
    } else {
      r.Texto = QStringLiteral("cast(%1 as timestamp)").arg(c.Termo()) + cmp + QStringLiteral(":") + par;
      r.Valores.emplace_back(par, dt);
    }
    break;
  }
  case TTipoColuna::Logico: {
    // Only a to z upper-cased: "não" stays "NãO", no yes/no word.
    const QString u = MaiusculasAscii(termo);
    if (u == u"SIM" || u == u"TRUE")
      r.Texto = c.Termo() + QStringLiteral(" is true");
    else if (u == u"NÃO" || u == u"NAO" || u == u"FALSE")
      r.Texto = c.Termo() + QStringLiteral(" is false");
    break;
  }
  }
  // Yes/no conditions bind nothing and use up no parameter name.
  if (!r.Valores.empty()) ++seq;
  return r;
}

TCondicaoSql TPaginacao::CondicaoPesquisa() const
{
  TCondicaoSql todo;
  if (textoPesquisar_.trimmed().isEmpty()) return todo;
  const bool entre = operadorPesquisa_ == u"Entre";
  int contador = 1;
  int seq = 1;
  QStringList grupos;
  for (const QString& termo : SeparaTermos(textoPesquisar_.trimmed())) {
    QStringList partes;
    for (const TColunaLista* c : colunas_.Visiveis()) {
      if (campoPesquisar_ != u"Todos" && c->Titulo != campoPesquisar_) continue;
      TCondicaoSql k = CondicaoCampo(*c, termo, contador, seq);
      if (k.Vazia()) continue;
      // Counting only the number and date conditions built lets "Entre" turn 10 and 20 into >= 10
      // and <= 20; 10 alone leaves the upper end open.
      if (c->Tipo != TTipoColuna::Texto && c->Tipo != TTipoColuna::Logico) ++contador;
      partes << k.Texto;
      for (auto& v : k.Valores) todo.Valores.push_back(std::move(v));
    }
    if (partes.isEmpty()) continue;
    grupos << (entre ? partes.join(QStringLiteral(" and ")) : QStringLiteral("( ") + partes.join(QStringLiteral(" or ")) + QStringLiteral(" )"));
  }
  todo.Texto = grupos.join(QStringLiteral(" and "));
  return todo;
}

void TPaginacao::AbrirLista() { Abre(true); }

void TPaginacao::AplicaPadroes()
{
  // The field goes before the operator because SetCampoPesquisar resets the operator.
  if (!CampoPesquisaPadrao.trimmed().isEmpty()) {
    SetCampoPesquisar(CampoPesquisaPadrao.trimmed());
    CampoPesquisaPadrao.clear();
  }
  if (!OperadorPadrao.trimmed().isEmpty()) {
    const QStringList ops = OperadoresPesquisa();
    if (!ops.isEmpty()) operadorPesquisa_ = ops.contains(OperadorPadrao.trimmed()) ? OperadorPadrao.trimmed() : ops.first();
    OperadorPadrao.clear();
  }
  if (!OrdenacaoPadrao.trimmed().isEmpty()) {
    static const QRegularExpression direcao(QStringLiteral("\\s+(ASC|DESC)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression desc(QStringLiteral("\\s+DESC\\b"), QRegularExpression::CaseInsensitiveOption);
    // "c.nome DESC" is reduced to "c.nome" for the comparison; the direction is read from the full
    // text further down.
    const QString termo = QString(OrdenacaoPadrao).remove(direcao).trimmed();
    // The last column of that term wins.
    const TColunaLista* achada = nullptr;
    for (const TColunaLista& c : colunas_.Todas())
      if (termo.compare(c.Termo(), Qt::CaseInsensitive) == 0 || termo.compare(c.Campo, Qt::CaseInsensitive) == 0)
        achada = &c;
    if (achada) {
      // The members are set directly so that the current page stays; SetOrdenacao would go back to
      // page 1.
      campoOrdenado_ = achada->Campo;
      textoCampoOrdenado_.clear();
      decrescente_ = desc.match(OrdenacaoPadrao).hasMatch();
      comDirecao_ = direcao.match(OrdenacaoPadrao).hasMatch();
    }
    OrdenacaoPadrao.clear();
  }
}

void TPaginacao::Abre(bool recontar)
{
  if (PaginaAtual < 1) PaginaAtual = 1;
  AplicaPadroes();
  // This comes after the defaults, so the first visible column is taken only when neither a click
  // nor OrdenacaoPadrao named one.
  if (campoOrdenado_.isEmpty()) {
    textoCampoOrdenado_.clear();
    const auto vis = colunas_.Visiveis();
    if (!vis.empty()) campoOrdenado_ = vis.front()->Campo;
    comDirecao_ = false;
  }
  q_.Close();
  // The base text is saved once, at the first opening. Starting from it each time keeps the
  // conditions and page clauses of earlier openings from piling up.
  if (sqlOriginal_.isEmpty()) sqlOriginal_ = q_.SQLText();
  q_.SetSQL(sqlOriginal_);
  const TCondicaoSql pesquisa = CondicaoPesquisa();
  if (!pesquisa.Vazia()) q_.AddWhere(pesquisa.Texto);
  // Binding waits until the search has been added to the text. The values must then outlast the
  // ordering and page clause put on below.
  if (PreencherParametros) PreencherParametros(q_);
  VinculaValores(q_, pesquisa);

  // The count runs the same text with the same values; it needs no ordering. It follows the page: run
  // when a total is first asked for, never when the first page already holds every row.
  const QString semOrdem = db::sql::SetOrderBy(q_.SQLText(), QString(),
                                               q_.GetConnection() ? q_.GetConnection()->GetDialect() : db::sql::Dialect::PostgreSQL);
  std::vector<std::pair<QString, bv::Value>> valores;
  for (const db::Param& p : q_.GetParams()) valores.emplace_back(p.Nome(), p.Value());
  // The page parameters are bound further down, after this copy, so moving between pages does not
  // make a known total stale.
  const bool contar = recontar || !contado_ || semOrdem != contagemSql_ || valores != contagemValores_;
  if (contar) {
    contado_ = false;
    contagemSql_ = semOrdem;
    contagemValores_ = std::move(valores);
  }

  const int tamanho = ItensPorPagina();
  // A page past the end of a list counted before: the last one.
  if (contado_) {
    // The division rounds up: 51 rows at 25 a page give (51 + 24) / 25 = 3 pages.
    paginaTotal_ = (total_ + tamanho - 1) / tamanho;
    if (paginaTotal_ > 0 && PaginaAtual > paginaTotal_) PaginaAtual = paginaTotal_;
  }

  QString ordem = CampoOrdenacao();
  // The key breaks ties between equal values; without it, rows could change places from one page
  // to the next. It is left out when it is already the ordered column.
  if (!chave_.isEmpty() && chave_.compare(campoOrdenado_, Qt::CaseInsensitive) != 0)
    ordem += (ordem.isEmpty() ? QString() : QStringLiteral(", ")) + colunas_.Exige(chave_).Termo();
  if (!ordem.isEmpty()) q_.SetOrderBy(ordem);
  q_.SetSQL(q_.SQLText() + kLinhaPagina);
  q_.ParamByName(QStringLiteral("itenspagina")).SetAsInteger(tamanho);
  q_.ParamByName(QStringLiteral("pagina")).SetAsInteger(PaginaAtual);
  q_.Open();

  if (!contado_) {
    const int lidos = q_.RecordCount();
    // One row read on page 3 at 25 a page gives 2 * 25 + 1 = 51. A full page cannot tell what
    // follows it, so the count is left to Conta.
    if (lidos < tamanho && (lidos > 0 || PaginaAtual == 1)) {
      // The page ends the list: its rows tell the total.
      total_ = (PaginaAtual - 1) * tamanho + lidos;
      contado_ = true;
    } else if (lidos == 0) {
      // Past the end of a list that shrank: counted now, then its last page.
      Conta();
      if (PaginaAtual > paginaTotal_ && paginaTotal_ > 0) {
        PaginaAtual = paginaTotal_;
        q_.Close();
        q_.ParamByName(QStringLiteral("pagina")).SetAsInteger(PaginaAtual);
        q_.Open();
      }
    }
  }
  // The totals are refreshed before the callback, which may read them.
  if (contado_) AtualizaTotais();
  if (DepoisAbrirLista) DepoisAbrirLista();
}

// Runs at most one count for each text and set of values, when a total is asked for. It is const
// and writes mutable members, so the getters can call it first.
void TPaginacao::Conta() const
{
  if (contado_ || contagemSql_.isEmpty()) return; // counted, or not opened yet
  db::Query conta(q_.GetConnection());
  // Wrapping the list's text as a subquery counts the rows it returns, even where it groups them.
  conta.SetSQL(QStringLiteral("select count(*) as totalregistros from ( ") + contagemSql_ + QStringLiteral(" ) as q1"));
  for (const auto& [nome, valor] : contagemValores_) {
    // The type comes from the list query, when it still has that parameter, and the value from the
    // copy made at the opening.
    const db::Param* origem = q_.FindParam(nome);
    db::Param& d = conta.ParamByName(nome);
    if (origem) d.SetDataType(origem->DataType());
    d.SetValue(valor);
  }
  conta.Open();
  total_ = conta.Fields(0).AsInteger();
  contado_ = true;
  AtualizaTotais();
}

void TPaginacao::AtualizaTotais() const
{
  const int tamanho = ItensPorPagina();
  paginaTotal_ = (total_ + tamanho - 1) / tamanho;
  if (total_ == 0) {
    registroInicial_ = 0;
    registroFinal_ = 0;
  } else {
    registroInicial_ = (PaginaAtual - 1) * tamanho + 1;
    // The last page may be short: with 51 rows at 25 a page, page 2 shows 26 to 50 and page 3
    // shows 51 to 51.
    registroFinal_ = PaginaAtual == paginaTotal_ ? total_ : registroInicial_ + tamanho - 1;
  }
}

void TPaginacao::AdicionaPesquisa(const QString& texto)
{
  textoPesquisar_ = texto;
  PaginaAtual = 1;
  AbrirLista();
}

void TPaginacao::Ir_Primeira() { Ir_Pagina(1); }
void TPaginacao::Ir_Anterior() { Ir_Pagina(std::max(1, PaginaAtual - 1)); }
// PaginaTotal may run the count here. An empty list has 0 pages, and Abre raises the 0 passed on
// to page 1.
void TPaginacao::Ir_Proxima() { Ir_Pagina(PaginaAtual < PaginaTotal() ? PaginaAtual + 1 : PaginaTotal()); }
void TPaginacao::Ir_Ultima() { Ir_Pagina(PaginaTotal()); }

void TPaginacao::Ir_Pagina(int n)
{
  PaginaAtual = n;
  Abre(false);
}

void TPaginacao::RestoreSqlQuery()
{
  // Before the first opening nothing is saved and the query's text is left alone.
  if (!sqlOriginal_.isEmpty()) q_.SetSQL(sqlOriginal_);
}

QString TPaginacao::TextoTotalRegistros() const
{
  Conta();
  return QStringLiteral("Mostrando de %1 até %2 de %3 registros").arg(registroInicial_).arg(registroFinal_).arg(total_);
}

QString TPaginacao::TextoTotalPagina() const
{
  Conta();
  return QStringLiteral("Página %1 / %2").arg(PaginaAtual).arg(paginaTotal_);
}

std::array<TBotaoPagina, 5> TPaginacao::BotoesPagina() const
{
  Conta();
  std::array<TBotaoPagina, 5> b{};
  for (int i = 1; i <= 5; ++i) {
    int n;
    // The window of five keeps the current page in the middle except near the ends. Of 10 pages,
    // page 5 gives 3 to 7 and page 9 gives 6 to 10. With only 3 pages the numbers run from -1 to
    // 3, and the first two buttons are disabled.
    if (PaginaAtual > paginaTotal_ - 3)
      n = i + paginaTotal_ - 5;
    else if (PaginaAtual <= 3)
      n = i;
    else
      n = i + PaginaAtual - 3;
    b[size_t(i - 1)] = {n, n > 0, n == PaginaAtual};
  }
  return b;
}

} // namespace bv::retaguarda
