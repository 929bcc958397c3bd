/*
 * Interprets what is typed or scanned at the till and keeps the product lists it is searched in.
 * PesquisaProduto and LancaItemAutoAtendimento split off a quantity or an amount, try the ways a
 * code can be read in a fixed order and hand the match to LancaItem. Text that is no code filters
 * the on-screen list instead. The searches share the queries of Estacao().TelaVenda(): locating
 * moves the cursor of ListaProduto, and the reload functions close and reopen it, so a position in
 * it does not outlast them.
 */
#include "till/UPDV.h"

#include "entities/config/uHelperConfig.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "till/uPDVInterno.h"
#include "till/uTelaPrincipal.h"

using bv::pdv::Configuracao;

namespace {

// The product's alternative code columns, each with the setting that shows it.
const struct {
  bv::config::TChaveLogica exibir;
  const char* coluna;
} kAlternativos[] = {{"exibircodalternativoa", "codalternativoa"},
                     {"exibircodalternativob", "codalternativob"},
                     {"exibircodalternativoc", "codalternativoc"}};

// Opens the list when needed and leaves its cursor on the row found. LancaItem locates the product
// again and does not rely on that position.
bool LocalizaCodigoBarra(const QString& codigo)
{
  bv::db::Query& q = bv::pdv::Estacao().TelaVenda().ListaProduto;
  if (!q.Active()) q.Open();
  return q.Locate(QStringLiteral("codigobarra"), bv::Value(codigo), bv::db::loCaseInsensitive);
}

// The typed text as a LIKE pattern that matches it literally: "%", "_" and the escape character escaped.
QString LiteralLike(QString texto)
{
  // The backslash goes first; done later, it would double the ones just added before "%" and "_".
  // "50%_a" becomes "50\%\_a".
  texto.replace(u'\\', QStringLiteral("\\\\"));
  texto.replace(u'%', QStringLiteral("\\%"));
  texto.replace(u'_', QStringLiteral("\\_"));
  return texto;
}

// Gives "0" for a closed or empty list, a code that LancaItem reports as a product not found.
QString CodProdutoAtual(bv::db::Query& q)
{
  return q.Active() && !q.IsEmpty() ? QString::number(q.FieldByName(QStringLiteral("codproduto")).AsInteger())
                                    : QStringLiteral("0");
}

} // namespace

// Cuts at the first delimiter: "3*789" returns "3" and leaves "789" in direita. Without one it
// returns "0" and direita holds the whole text. One character is skipped at the cut, so the
// delimiter must be one character long.
QString TPDV::SeparaTexto(const QString& delimitador, const QString& texto, QString& direita)
{
  const QString d = delimitador.trimmed().toUpper();
  const int p = d.isEmpty() ? -1 : int(texto.toUpper().indexOf(d));
  if (p < 0) {
    direita = texto;
    return QStringLiteral("0");
  }
  direita = texto.mid(p + 1);
  return texto.left(p);
}

// "2.5*789" gives a quantity of 2.5 and the code 789. With the setting on, "20/789" gives the
// amount 20 and the form "/", which LancaItem divides by the price. Other text is taken whole as
// the code, with a quantity of 1.
double TPDV::ExtraiQuantidade(const QString& texto, QString& forma, QString& codigo)
{
  QString direita;
  QString esquerda = SeparaTexto(QStringLiteral("*"), texto, direita);
  // SeparaTexto's "0" for a missing delimiter looks like a typed 0, so the "*" is looked for in
  // the text itself.
  if (texto.contains(u'*')) {
    for (QChar c : {u'/', u'*', u'-', u'+', u' '})
      esquerda.remove(c);
    esquerda.replace(u'.', u',');
    // Only a quantity above 0 counts; otherwise the text is searched as it stands.
    double q = 0;
    if (bv::TryStrToFloat(esquerda, q) && q > 0) {
      forma = QStringLiteral("*");
      codigo = direita;
      return q;
    }
  }
  if (Configuracao("utilizatotaldivididoporpreco")) {
    // Read as typed, the comma being the decimal point: a "." makes it no number.
    const QString valor = SeparaTexto(QStringLiteral("/"), texto, direita);
    const double v = valor.contains(u'.') ? 0 : bv::StrToFloatDef(valor, 0);
    if (v > 0) {
      forma = QStringLiteral("/");
      codigo = direita;
      return v;
    }
  }
  forma = QStringLiteral("*");
  codigo = texto;
  return 1;
}

// Only ENTER registers something; other keys at most filter the list, and BAIXO also moves the
// focus to it. Returns whether an item was registered, so a search that only filled the list
// returns false.
bool TPDV::PesquisaProduto(const QString& texto, const QString& tecla)
{
  if (TemCaractereControle(texto)) {
    // No code or description holds a control character (a scanner's stray byte): refused like a code
    // found nowhere.
    TFuncoesUteis::TocaSom(QStringLiteral("produtonaoencontrado.wav"));
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Produto Não Encontrado!"), TAPressioneESC);
    return false;
  }
  QString forma, codigo;
  const double quantidade = ExtraiQuantidade(texto, forma, codigo);
  const bool enter = tecla == u"ENTER";
  if (enter && Configuracao("trocarcaractereespecialcodigobarra")) {
    codigo.replace(u';', u'/');
    if (LocalizaCodigoBarra(codigo)) return LancaItem(quantidade, codigo, QString(), forma, false);
  }
  int64_t numero = 0;
  const bool inteiro = bv::TryStrToInt64(codigo, numero);
  // Text that is no whole number may still be a bar code, which is tried on ENTER only. Otherwise
  // the list is filtered, and on ENTER its first product is registered.
  if (!inteiro && !(enter && LocalizaCodigoBarra(codigo))) {
    if (!ValidaTextoPesquisa(codigo)) {
      if (TelaPrincipal) TelaPrincipal->ExibeListaLocaliza(false);
      return false;
    }
    FiltraLocalizaProduto(codigo);
    if (TelaPrincipal) {
      if (!TelaPrincipal->ListaLocalizaVisivel()) TelaPrincipal->ExibeListaLocaliza(true);
      if (tecla == u"BAIXO") TelaPrincipal->FocaListaLocaliza();
    }
    if (!enter) return false;
    return LancaItem(quantidade, QString(), CodProdutoAtual(bv::pdv::Estacao().TelaVenda().LocalizaProduto), forma, false);
  }
  if (!enter) return false;
  // A registered bar code wins over the reading as a scale label, and both win over the
  // alternative codes and the product's own code.
  if (LocalizaCodigoBarra(codigo)) return LancaItem(quantidade, codigo, QString(), forma, false);
  if (EhEtiquetaBalanca(codigo)) {
    int64_t codproduto = 0;
    double peso = 0;
    try {
      if (!DecodificaEtiquetaBalanca(codigo, codproduto, peso)) return false;
    } catch (const bv::EConvertError& e) {
      TFuncoesUteis::TocaSom(QStringLiteral("produtonaoencontrado.wav"));
      TFuncoesUteis::ExibeMensagem(e.Message(), TAPressioneESC);
      ExibeStatusCaixa(3, true); // the field emptied for the next scan, as after a product not found
      return false;
    }
    return LancaItem(peso, QStringLiteral("ETIQUETA"), QString::number(codproduto), forma, false);
  }
  bv::db::Query& lista = bv::pdv::Estacao().TelaVenda().ListaProduto;
  for (const auto& [exibir, alternativo] : kAlternativos) {
    if (Configuracao(exibir) &&
        lista.Locate(QLatin1String(alternativo), bv::Value(codigo), bv::db::TLocateOptions(0)))
      return LancaItem(quantidade, QString(), CodProdutoAtual(lista), forma, false);
  }
  // Only whole numbers get this far. The parsed value is passed on, so "00012" looks for product
  // 12.
  return LancaItem(quantidade, QString(), QString::number(numero), forma, false);
}

// Unlike PesquisaProduto it offers no list and no search by product code: the text must be a bar
// code, a comanda or a scale label. Labels are told apart before the comanda import, so that one
// is not looked up as a comanda. Importing a comanda returns true although LancaItem was not
// called.
bool TPDV::LancaItemAutoAtendimento(const QString& texto)
{
  if (TemCaractereControle(texto)) {
    TFuncoesUteis::TocaSom(QStringLiteral("produtonaoencontrado.wav"));
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Produto Não Encontrado!"), TAPressioneESC);
    return false;
  }
  QString forma, codigo;
  const double quantidade = ExtraiQuantidade(texto, forma, codigo);
  if (codigo.trimmed().isEmpty()) return false;
  if (LocalizaCodigoBarra(codigo)) return LancaItem(quantidade, codigo, QString(), forma, false);
  if (!EhEtiquetaBalanca(codigo)) {
    const TImportacaoComanda comanda = ImportaComandaKiosk(codigo);
    if (comanda == TImportacaoComanda::Importada) return true;
    // A comanda refused has said why; it is no product to look for.
    if (comanda == TImportacaoComanda::Recusada) return false;
    // Neither a product nor an open comanda: the customer is told, never left guessing.
    TFuncoesUteis::TocaSom(QStringLiteral("produtonaoencontrado.wav"));
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Produto Não Encontrado!"), TAPressioneESC);
    return false;
  }
  int64_t codproduto = 0;
  double peso = 0;
  try {
    if (!DecodificaEtiquetaBalanca(codigo, codproduto, peso)) return false;
  } catch (const bv::EConvertError&) {
    // A scanned label whose fields are not numbers: refused like a code found nowhere.
    TFuncoesUteis::TocaSom(QStringLiteral("produtonaoencontrado.wav"));
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Produto Não Encontrado!"), TAPressioneESC);
    return false;
  }
  return LancaItem(peso, QStringLiteral("ETIQUETA"), QString::number(codproduto), forma, false);
}

void TPDV::ConfiguraColunasLocalizaProduto()
{
  QStringList campos;
  for (const auto& [exibir, alternativo] : kAlternativos)
    if (Configuracao(exibir)) campos << QLatin1String(alternativo);
  if (Configuracao("mostrarquantidadevalor")) {
    campos << QStringLiteral("descricao") << QStringLiteral("quantidade") << QStringLiteral("preco");
    if (bv::LerConfigBoolean(bv::cfgPrincipalPesquisaProduto3Precos))
      campos << QStringLiteral("precorevenda") << QStringLiteral("precorevista");
    // The single "precos" column takes the place of "preco"; the two extra prices stay if their
    // own setting added them.
    if (bv::LerConfigBoolean(bv::cfgPrincipalPesquisaProduto3PrecosComTitulo)) {
      campos.removeAll(QStringLiteral("preco"));
      campos << QStringLiteral("precos");
    }
  } else {
    campos << QStringLiteral("descricao");
  }
  if (TelaPrincipal) TelaPrincipal->ColunasListaLocaliza(campos.join(u';'));
}

bool TPDV::TemCaractereControle(const QString& texto)
{
  for (QChar c : texto)
    if (c.category() == QChar::Other_Control) return true;
  return false;
}

// Refills the list behind the search field, matching the text anywhere. The query is closed before
// its parameters change, and it stays closed on a refusal, so CodProdutoAtual then gives "0".
void TPDV::FiltraLocalizaProduto(const QString& texto)
{
  ConfiguraColunasLocalizaProduto();
  bv::db::Query& q = bv::pdv::Estacao().TelaVenda().LocalizaProduto;
  q.Close();
  if (TemCaractereControle(texto)) {
    // The list stays closed: no product's text holds one, and the server refuses a NUL.
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Produto Não Encontrado!"), TAPressioneESC);
    return;
  }
  q.ParamByName(QStringLiteral("quatrocasas")).SetAsBoolean(Configuracao("pdvquantidade4casasdecimais"));
  q.ParamByName(QStringLiteral("p1")).SetAsString(QLatin1Char('%') + LiteralLike(texto) + QLatin1Char('%'));
  // "sim" switches the search in that alternative code on and an empty text switches it off, in
  // step with the columns shown.
  for (const auto& [exibir, alternativo] : kAlternativos)
    q.ParamByName(QLatin1String(alternativo)).SetAsString(Configuracao(exibir) ? QStringLiteral("sim") : QString());
  const bool titulos = bv::LerConfigBoolean(bv::cfgPrincipalPesquisaProduto3PrecosComTitulo);
  q.ParamByName(QStringLiteral("texto1"))
      .SetAsString(titulos ? bv::LerConfigTexto(bv::cfgSelecionaPrecoProdutoTexto1) : QString());
  q.ParamByName(QStringLiteral("texto2"))
      .SetAsString(titulos ? bv::LerConfigTexto(bv::cfgSelecionaPrecoProdutoTexto2) : QString());
  q.ParamByName(QStringLiteral("texto3"))
      .SetAsString(titulos ? bv::LerConfigTexto(bv::cfgSelecionaPrecoProdutoTexto3) : QString());
  q.Open();
  q.First();
}

// Applies the inactive-product setting to the three lists, but reopens only ListaProduto. The
// filter is switched off before it is removed and set before it is switched on, so a list is not
// left filtering without a filter.
void TPDV::AtualizaListaProdutos()
{
  const bv::dm1sql::TTelaVenda tela = bv::pdv::Estacao().TelaVenda();
  tela.ListaProduto.Close();
  const bool inativos = Configuracao("pdvexibeprodutoinativo");
  for (bv::db::Query* q : {&tela.ListaProduto1, &tela.ListaProduto, &tela.LocalizaProduto}) {
    if (inativos) {
      q->SetFiltered(false);
      q->SetFilter(nullptr);
    } else {
      q->SetFilter([](bv::db::Query& d) { return !d.FieldByName(QStringLiteral("inativo")).AsBoolean(); });
      q->SetFiltered(true);
    }
  }
  tela.ListaProduto.Open();
}

void TPDV::AtualizaListaProdutosAlterada()
{
  bv::db::Query& lista = bv::pdv::Estacao().TelaVenda().ListaProduto;
  // The list is filtered exactly when inactive products are hidden, so the two values differ while
  // the list matches the setting. If they are equal, the setting has changed since the load and
  // the list is reloaded without asking for the version.
  if (lista.Active() && !lista.IsEmpty() && lista.Filtered() != Configuracao("pdvexibeprodutoinativo")) {
    bv::db::Query versao(&bv::pdv::Estacao().Conexao());
    versao.SetSQL(QStringLiteral("select versao from versaolistaproduto"));
    versao.Open();
    // The list is kept only when its version equals the stored one; a missing version row leads to
    // a reload.
    if (!versao.IsEmpty() && versao.Fields(0).AsLargeInt() == lista.FieldByName(QStringLiteral("versaolista")).AsLargeInt())
      return;
  }
  AtualizaListaProdutos();
}

// Loads the list on first use only; later changes are picked up by AtualizaListaProdutosAlterada.
void TPDV::PreparaListaProdutos()
{
  if (!bv::pdv::Estacao().TelaVenda().ListaProduto.Active()) AtualizaListaProdutos();
}
