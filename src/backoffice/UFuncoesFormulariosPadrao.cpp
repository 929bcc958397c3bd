/*
 * Edits one row of a register through a cached-update query and keeps a history of what changed.
 * Entering edit takes a snapshot of the row's values; saving compares the row with it, writes the
 * differences as a history row and applies the row inside one transaction, so the two stand or
 * fall together. Novo or Alterar has to come before Grava, and DefinePai before either of them in
 * a child register. An insert flag kept beside the dataset state tells an insertion from an
 * alteration until the save or the cancel. The free functions reposition, reopen and filter the
 * list the register was called from.
 */
#include "backoffice/UFuncoesFormulariosPadrao.h"

#include "frame/uFuncoesUteis.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"

#include <QRegularExpression>

namespace bv::retaguarda {

namespace {

// Table and column names cannot be bound as parameters, so those spliced into SQL text pass
// through here first; a bad one raises before any statement is built with it.
void ExigeIdentificador(const QString& nome)
{
  if (!IdentificadorValido(nome)) throw bv::Exception(QStringLiteral("Coluna Inválida: ") + nome);
}

// An insertion lists every field but a binary one (memos included); an alteration or a deletion lists no
// blob field, memos left out too.
bool CampoDeHistorico(const db::Field& f, int tipo)
{
  const db::TFieldType t = f.DataType();
  return !db::IsBinaryType(t) && (tipo == taInsercao || !db::IsBlobType(t));
}

// A value as the history's reader reads it: numbers with the decimal comma, dates as day/month/year.
QString TextoValor(const bv::Value& v)
{
  // Tested first, so that an empty number gives empty text instead of a zero.
  if (v.IsEmpty()) return {};
  if (v.Type() == bv::ValueType::Double) return bv::FloatToStr(v.ToDouble());
  if (v.Type() == bv::ValueType::Currency) return bv::CurrToStr(v.ToCurrency());
  return v.ToString();
}

// Meant for catch blocks: the log gets the exception's own text, the operator a message made from
// the exception and Texto. It does not rethrow, so the caller still has to return its own failure
// value.
void Falha(const QString& Modulo, const QString& Tabela, const QString& Funcao, const std::exception& E,
           const QString& Texto)
{
  TFuncoesUteis::RegistraLog(Modulo, Tabela, Funcao, QString::fromUtf8(E.what()));
  TFuncoesUteis::ExibeMensagem(TFuncoesUteis::MensagemOperador(E, Texto), TAPressioneESC);
}

} // namespace

// The text is stored in the history row. An unknown type gives an empty text, which
// GravaHistoricoRegistro takes as the sign to write nothing.
QString TextoTipoAlteracao(int tipo)
{
  switch (tipo) {
  case taInsercao: return QStringLiteral("Inserção");
  case taAlteracao: return QStringLiteral("Alteração");
  case taExclusao: return QStringLiteral("Exclusão");
  }
  return {};
}

// Tabela is declared before ctx_ in the class and so is built first, while ctx still holds its
// connection; declaring it after ctx_ would make it read a moved-from context. The listener below
// captures this, so the object has to stay at one address for as long as Tabela can raise events.
TCadastroPadrao::TCadastroPadrao(TContextoRetaguarda ctx, TDescricaoCadastro d)
    : Tabela(ctx.Conexao), ctx_(std::move(ctx)), d_(std::move(d))
{
  // Both names are later joined into the SQL of the duplicate check and of the sequence update, so
  // a bad description fails here, at construction.
  ExigeIdentificador(d_.Tabela);
  ExigeIdentificador(d_.Chave);
  Tabela.SetSQL(d_.SqlEdicao);
  Tabela.SetCachedUpdates(true);
  Tabela.SetDefaultValues(true);
  Tabela.SetUpdatingTable(d_.Tabela);
  // The values before an edit, for the history: taken as the row starts being edited.
  Tabela.AddListener([this](db::TDataEvent e) {
    // A pending insert has no earlier values to compare with, so putting it back into edit takes
    // no snapshot.
    if (e == db::TDataEvent::StateChange && Tabela.State() == db::dsEdit && !inserindo_) Guarda();
  });
}

// Values are kept by field position, not by name: entry i belongs to Tabela.Fields(i), and
// TextoHistorico pairs them the same way. The snapshot is valid only for the field order it was
// taken with.
void TCadastroPadrao::Guarda()
{
  anteriores_.clear();
  for (int i = 0; i < Tabela.FieldCount(); ++i)
    anteriores_.push_back(Tabela.Fields(i).AsValue());
}

// The common way to a row by its key. Parameters are set while the query is closed, and the insert
// flag is cleared, so a caller that starts an insert has to set it afterwards.
void TCadastroPadrao::AbrePorChave(int32_t codigo)
{
  // Changes still cached from the previous row are dropped without a question; otherwise they
  // would be pending beside the new row.
  if (Tabela.UpdatesPending()) Tabela.CancelUpdates();
  Tabela.Close();
  Tabela.ParamByName(d_.Chave).SetAsInteger(codigo);
  // The edit SQL of a child register needs a parameter named as the parent column, besides the one
  // named as the key.
  if (!campoPai_.isEmpty()) Tabela.ParamByName(campoPai_).SetAsInteger(codigoPai_);
  Tabela.Open();
  inserindo_ = false;
}

// Only stores the pair; a row already open is not touched. It takes effect at the next
// AbrePorChave or Novo.
void TCadastroPadrao::DefinePai(const QString& campo, int32_t codigo)
{
  ExigeIdentificador(campo);
  campoPai_ = campo;
  codigoPai_ = codigo;
}

void TCadastroPadrao::Novo()
{
  // Key 0 stands for no record, as in Exclui and PesquisaPadrao, which refuse it; the query is
  // opened here just to have its fields ready for the append.
  AbrePorChave(0);
  Tabela.Append();
  if (!campoPai_.isEmpty()) Tabela.FieldByName(campoPai_).SetAsInteger(codigoPai_);
  // Has to follow AbrePorChave, which clears the flag. From here until a successful Grava or a
  // cancel, the row counts as an insertion.
  inserindo_ = true;
}

bool TCadastroPadrao::Alterar(int32_t codigo)
{
  AbrePorChave(codigo);
  if (Tabela.IsEmpty()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Alterada!"), TAPressioneESC);
    return false;
  }
  // The state change fires the listener of the constructor, so the old values are saved before the
  // operator can type anything.
  Tabela.Edit();
  return true;
}

void TCadastroPadrao::Abre(int32_t codigo)
{
  AbrePorChave(codigo);
}

// Unlike AbrePorChave, this does not use codigoPai_: the key and, in a child register, the
// parent's key both come from the list's row, so the list has to carry a field for each parameter
// of the edit SQL.
bool TCadastroPadrao::AbrePelaLista(db::Query& lista)
{
  if (Tabela.UpdatesPending()) Tabela.CancelUpdates();
  inserindo_ = false;
  return PreencheParametro(Tabela, lista);
}

// The flag is tested as well as the state because a row already posted to the cache but not yet
// applied is in browse state, and an insertion at that point is still unsaved.
bool TCadastroPadrao::Editando() const
{
  return Tabela.State() == db::dsEdit || Tabela.State() == db::dsInsert || inserindo_;
}

// Gives 0 while the query is closed. The cast is there because the query is read through non-const
// methods; nothing is changed.
int32_t TCadastroPadrao::Codigo() const
{
  auto& t = const_cast<db::Query&>(Tabela);
  return t.Active() ? t.FieldByName(d_.Chave).AsInteger() : 0;
}

QString TCadastroPadrao::Rotulo(const QString& campo) const
{
  // The field name is lowered before the lookup, so the keys of Rotulos have to be in lower case:
  // "NOME" finds the label under "nome". A field without a label shows its name as given.
  return d_.Rotulos.value(campo.toLower(), campo);
}

// Stops at the first failure, so the operator sees one message per call and the order of the
// vector decides which control is reported.
int TCadastroPadrao::VerificaCamposObrigatorios(const std::vector<TCampoVerificado>& campos) const
{
  if (!Editando()) return -2;
  for (size_t i = 0; i < campos.size(); ++i) {
    if (!campos[i].Obrigatorio || !campos[i].Texto.isEmpty()) continue;
    TFuncoesUteis::ExibeMensagem(campos[i].Titulo.isEmpty()
                                     ? QStringLiteral("Verifique Os Campos Em Negrito!")
                                     : campos[i].Titulo + QStringLiteral(" Não Informado"),
                                 TAPressioneESC);
    return int(i);
  }
  return -1;
}

int TCadastroPadrao::VerificaCamposNumericos(const std::vector<TCampoVerificado>& campos) const
{
  auto& t = const_cast<db::Query&>(Tabela);
  for (size_t i = 0; i < campos.size(); ++i) {
    // With the query closed, or a field it does not have, the column type is unknown and the
    // control is skipped rather than refused.
    const db::Field* f = t.Active() ? t.FindField(campos[i].Campo) : nullptr;
    if (!f || campos[i].Texto.trimmed().isEmpty()) continue;
    const bool inteiro = db::IsIntegerType(f->DataType());
    if (!inteiro && !db::IsFloatType(f->DataType())) continue;
    double v = 0;
    // An integer column also demands a whole number: a text read as 2.5 truncates to 2, differs
    // and is refused, while one read as 3.0 passes.
    if (TryStrToFloatAny(campos[i].Texto, v) && (!inteiro || v == double(int64_t(v)))) continue;
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Valor Inválido em %1: %2")
                                     .arg(campos[i].Titulo.isEmpty() ? Rotulo(campos[i].Campo) : campos[i].Titulo,
                                          campos[i].Texto),
                                 TAPressioneESC);
    return int(i);
  }
  return -1;
}

int TCadastroPadrao::VerificaRegistroExistente(const std::vector<TCampoVerificado>& campos,
                                               const QString& Escopo) const
{
  try {
    for (size_t i = 0; i < campos.size(); ++i) {
      // The control's text only decides whether it is checked. The value searched for is the one
      // in Tabela's field, so what was typed must have reached the field by now.
      if (!campos[i].VerificaDuplicado || campos[i].Texto.isEmpty()) continue;
      // False stands for a duplicate and for a search that failed alike; either way the message
      // has been shown and the control's index is returned.
      if (!TestaCampoDuplicado(campos[i].Campo, Escopo)) return int(i);
    }
  } catch (const std::exception& E) {
    Falha(QStringLiteral("FuncoesFormularioPadrao"), d_.Tabela, QStringLiteral("VerificaRegistroExistente"),
          E, QStringLiteral("Não Foi Possível Verificar o Registro!"));
    return 0;
  }
  return -1;
}

bool TCadastroPadrao::TestaCampoDuplicado(const QString& campo, const QString& Escopo) const
{
  auto& t = const_cast<db::Query&>(Tabela);
  db::Field& f = t.FieldByName(campo);
  ExigeIdentificador(f.FieldName());
  // For a text field nome of table cliente with key codigo this builds: select codigo from cliente
  // where upper(nome) = upper(:valor) and codigo <> :chave limit 1. Names are spliced in, values
  // are bound.
  QString sql = QStringLiteral("select %1 from %2 where ").arg(d_.Chave, d_.Tabela);
  if (db::IsTextType(f.DataType()))
    sql += QStringLiteral("upper(%1) = upper(:valor)").arg(f.FieldName());
  else
    sql += QStringLiteral("%1 = :valor").arg(f.FieldName());
  // Leaves out the row being edited, which would otherwise be reported as a duplicate of itself
  // when its value was not changed.
  sql += QStringLiteral(" and %1 <> :chave").arg(d_.Chave);
  if (!Escopo.isEmpty()) {
    ExigeIdentificador(Escopo);
    sql += QStringLiteral(" and %1 = :escopo").arg(Escopo);
  }
  sql += QStringLiteral(" limit 1");
  db::Query q(ctx_.Conexao);
  // A field that is not the register's raises; a failure of the search itself is logged under this routine.
  try {
    q.SetSQL(sql);
    q.ParamByName("valor").SetValue(f.AsValue());
    if (db::IsTextType(f.DataType())) q.ParamByName("valor").SetAsString(f.AsString());
    q.ParamByName("chave").SetAsInteger(t.FieldByName(d_.Chave).AsInteger());
    if (!Escopo.isEmpty()) q.ParamByName("escopo").SetValue(t.FieldByName(Escopo).AsValue());
    q.Open();
  } catch (const std::exception& E) {
    Falha(QStringLiteral("FuncoesFormularioPadrao"), d_.Tabela, QStringLiteral("TestaCampoDuplicado"), E,
          QStringLiteral("Não Foi Possível Verificar o Registro!"));
    // A search that did not run proves nothing about the value, so it is not reported as unique.
    return false;
  }
  if (q.IsEmpty()) return true;
  // Fields(0) is the key of the other row, so the operator can find the record that already has
  // the value.
  TFuncoesUteis::ExibeMensagem(Rotulo(f.FieldName()) + u' ' + f.AsString() +
                                   QStringLiteral(" já Informado no ") + Rotulo(d_.Chave) + u' ' +
                                   q.Fields(0).AsString(),
                               TAPressioneESC);
  return false;
}

// An alteration lists only the fields that differ from the snapshot, with both values; an
// insertion or a deletion lists the current value of every field CampoDeHistorico lets through.
QString TCadastroPadrao::TextoHistorico(int tipo, bool* alterou) const
{
  auto& t = const_cast<db::Query&>(Tabela);
  const QString fim = QStringLiteral("\r\n");
  QStringList l;
  l << QStringLiteral("Nome Funcionario.......: ") + ctx_.Funcionario.Nome
    << QStringLiteral("Data / Hora Alteração..: ") +
           QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
    << QStringLiteral("Modulo.................: ") + d_.Modulo
    << QStringLiteral("Tabela Banco...........: ") + d_.Tabela
    << QStringLiteral("Codigo.................: ") + QString::number(Codigo())
    << QStringLiteral("sequência..............: 0") << QString();
  bool mudou = false;
  if (tipo == taAlteracao) {
    l << QStringLiteral("---------- Informações Alteradas ----------") << QString();
    for (int i = 0; i < t.FieldCount(); ++i) {
      db::Field& f = t.Fields(i);
      if (!CampoDeHistorico(f, tipo)) continue;
      // A field beyond the end of the snapshot compares against null, so it is listed when it has
      // a value instead of reading out of bounds.
      const bv::Value antes = size_t(i) < anteriores_.size() ? anteriores_[size_t(i)] : bv::Value::Null();
      const bv::Value agora = f.AsValue();
      // Values are compared as the text the history would show, so a difference that cannot be
      // seen there is not listed. The separate emptiness test still catches a value that became
      // empty, or stopped being so, when both texts are blank.
      if (antes.IsEmpty() == agora.IsEmpty() && TextoValor(antes) == TextoValor(agora)) continue;
      mudou = true;
      l << QStringLiteral("Campo......: ") + Rotulo(f.FieldName())
        << QStringLiteral("-Anterior..: ") + TextoValor(antes)
        << QStringLiteral("-Novo......: ") + TextoValor(agora)
        << QStringLiteral("-----------------------------");
    }
  } else {
    l << (tipo == taInsercao ? QStringLiteral("********** Registro Inserido **********")
                             : QStringLiteral("********** REGISTRO EXCLUÍDO **********"));
    for (int i = 0; i < t.FieldCount(); ++i) {
      db::Field& f = t.Fields(i);
      if (!CampoDeHistorico(f, tipo)) continue;
      const bv::Value v = f.AsValue();
      const bool numero = v.Type() == bv::ValueType::Double || v.Type() == bv::ValueType::Currency;
      l << QStringLiteral("Campo..: ") + Rotulo(f.FieldName())
        << QStringLiteral(".......: ") + (numero ? TextoValor(v) : f.AsString())
        << QStringLiteral("-----------------------------");
    }
    // An insertion or a deletion is worth a history row even when no field was listed.
    mudou = true;
  }
  if (alterou) *alterou = mudou;
  return l.join(fim) + fim;
}

// Opens no transaction of its own: Grava and Exclui call it inside theirs. Key and texts are read
// from Tabela's current row, so a deletion has to be recorded before the row leaves the dataset.
void TCadastroPadrao::GravaHistoricoRegistro(int tipo)
{
  if (TextoTipoAlteracao(tipo).isEmpty()) return;
  bool alterou = false;
  const QString texto = TextoHistorico(tipo, &alterou);
  if (!alterou) return;
  db::Query q(ctx_.Conexao);
  q.SetSQL(QStringLiteral(
      "insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
      "sequenciaregistro, informacoes, tipoalteracao) values (:codfuncionario, :datahora, :modulo, "
      ":tabelabanco, :codregistro, 0, :informacoes, :tipoalteracao)"));
  q.ParamByName("codfuncionario").SetAsInteger(ctx_.Funcionario.Codigo);
  q.ParamByName("datahora").SetAsDateTime(bv::Now());
  q.ParamByName("modulo").SetAsString(d_.Modulo);
  q.ParamByName("tabelabanco").SetAsString(d_.Tabela);
  q.ParamByName("codregistro").SetAsInteger(Codigo());
  q.ParamByName("informacoes").SetAsString(texto);
  q.ParamByName("tipoalteracao").SetAsString(TextoTipoAlteracao(tipo));
  q.ExecSQL();
}

bool TCadastroPadrao::Grava()
{
  if (!Editando()) return false;
  try {
    // The flag is cleared only after the transaction has ended well, so saving again after a
    // failed insert still records an insertion.
    const int tipo = inserindo_ ? taInsercao : taAlteracao;
    bv::EmTransacao(ctx_.Conexao, [&] {
      GravaHistoricoRegistro(tipo);
      // A row that is already in the cache is not in an edit state and goes straight to
      // ApplyUpdates.
      if (Tabela.State() == db::dsEdit || Tabela.State() == db::dsInsert) Tabela.Post();
      Tabela.ApplyUpdates();
    });
    inserindo_ = false;
    // The values just saved become the base the next alteration is compared with.
    Guarda();
    return true;
  } catch (const std::exception& E) {
    Falha(d_.Modulo, d_.Tabela, d_.Rotina("Gravar"), E, QStringLiteral("Não Foi Possível Gravar o Registro!"));
    if (Tabela.Active() && Tabela.State() == db::dsBrowse && !Tabela.IsEmpty()) Tabela.Edit();
    return false;
  }
}

void TCadastroPadrao::Cancela()
{
  // Read before the flag is cleared below, since the sequence is looked at only after a cancelled
  // insert.
  const bool inseria = inserindo_;
  try {
    // First the row buffer being typed in, then the changes already posted to the cache; each step
    // runs only when there is something to drop.
    if (Tabela.State() == db::dsEdit || Tabela.State() == db::dsInsert) Tabela.Cancel();
    if (Tabela.UpdatesPending()) Tabela.CancelUpdates();
    inserindo_ = false;
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(d_.Modulo, d_.Tabela, d_.Rotina("Cancelar"), QString::fromUtf8(E.what()));
  }
  // The key the insert took is given back.
  if (inseria) AtualizaSequenciaSemFalha(ctx_.Conexao, d_.Tabela, d_.Chave);
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação Cancelada Com Sucesso!"), TAPressioneESC);
}

bool GravaRegistro(TCadastroPadrao& cadastro, db::Query* lista)
{
  if (!cadastro.Grava()) return false;
  if (lista) {
    lista->Refresh();
    // When the saved row is not found, PesquisaPadrao reads the list once more and then gives up.
    // Its result is not used, because the save itself has already gone through.
    PesquisaPadrao(cadastro.Descricao().Chave, cadastro.Codigo(), *lista);
  }
  return true;
}

void CancelaRegistro(TCadastroPadrao& cadastro) { cadastro.Cancela(); }

bool TCadastroPadrao::Exclui(int32_t codigo)
{
  if (codigo <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Excluída!"), TAPressioneESC);
    return false;
  }
  // Asked before the transaction begins, so none is held open while the operator decides.
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), TANaoSim))
    return false;
  try {
    bv::EmTransacao(ctx_.Conexao, [&] {
      // The row is read again inside the transaction, so the history shows its values at deletion
      // and a row already gone raises instead of being recorded. Any edit pending in Tabela is
      // dropped by this.
      AbrePorChave(codigo);
      if (Tabela.IsEmpty()) throw bv::Exception(QStringLiteral("Registro Não Encontrado"));
      GravaHistoricoRegistro(taExclusao);
      Tabela.Delete();
      Tabela.ApplyUpdates();
    });
    return true;
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(d_.Modulo, d_.Tabela, d_.Rotina("Excluir"), QString::fromUtf8(E.what()));
    // The deletion may still be in the cache; left there, a later ApplyUpdates would send it.
    if (Tabela.Active() && Tabela.UpdatesPending()) Tabela.CancelUpdates();
    TFuncoesUteis::ExibeMensagem(d_.FalhaExclusao, TAPressioneESC);
    return false;
  }
}

void AtualizaSequencia(db::Connection* conn, const QString& tabela, const QString& chave)
{
  // IdentificadorValido accepts a name with one dot, but here both names become pieces of a single
  // sequence name, so the dotted form is refused.
  for (const QString& nome : {tabela, chave})
    if (nome.contains(u'.')) throw bv::Exception(QStringLiteral("Coluna Inválida: ") + nome);
  ExigeIdentificador(tabela);
  ExigeIdentificador(chave);
  // With a highest key of 50 and a sequence last used at 40, the next key would be 41; 50 >= 41,
  // so it is set to 50 and gives 51 next. With a highest key of 40 the test 40 >= 41 fails and
  // nothing moves. An unused sequence at 1 would give 1 itself, hence the case on is_called.
  db::Query q(conn);
  // Raised only while the next key it would give is not above the table's highest; never lowered, so a
  // key handed out once (a cancelled insert's, a deleted row's, another station's) is not handed out again.
  // An empty table leaves the sequence as it is.
  q.SetSQL(QStringLiteral("select setval(cast(:sequencia as regclass), t.m) from (select max(%2) as m from %1) t, "
                          "%1_%2_seq s where t.m >= case when s.is_called then s.last_value + 1 else s.last_value end")
               .arg(tabela, chave));
  q.ParamByName("sequencia").SetAsString(tabela + u'_' + chave + QStringLiteral("_seq"));
  // Opened for the effect of setval inside the select; the result is not read, and no row means
  // the sequence was left alone.
  q.Open();
}

bool AtualizaSequenciaSemFalha(db::Connection* conn, const QString& tabela, const QString& chave)
{
  try {
    AtualizaSequencia(conn, tabela, chave);
    return true;
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(QStringLiteral("FuncoesFormularioPadrao"), tabela,
                               QStringLiteral("AtualizaSequencia"), QString::fromUtf8(E.what()));
    return false;
  }
}

bool PreencheParametro(db::Query& destino, db::Query& origem)
{
  try {
    destino.Close();
    for (db::Param& p : destino.GetParams()) {
      db::Field& f = origem.FieldByName(p.Nome());
      // The type is taken from the source field because a null value has none to offer.
      p.SetDataType(f.DataType());
      p.SetValue(f.AsValue());
    }
    destino.Open();
    return true;
  } catch (const std::exception& E) {
    Falha(QStringLiteral("UFuncoesFormularioPadrao"), {}, QStringLiteral("PreencheParametro"), E,
          QStringLiteral("Não Foi Possível Abrir o Registro!"));
    return false;
  }
}

bool PesquisaPadrao(const QString& chave, int32_t valor, db::Query& q)
{
  if (valor <= 0) return false;
  try {
    // Tried on the rows already loaded first, so the database is read again only for a key that is
    // not among them.
    if (q.Locate(chave, bv::Value(valor))) return true;
    q.Refresh();
    return q.Locate(chave, bv::Value(valor));
  } catch (const std::exception& E) {
    Falha(QStringLiteral("UFuncoesFormularioPadrao"), {}, QStringLiteral("PesquisaPadrao"), E,
          QStringLiteral("Não Foi Possível Localizar o Registro!"));
    return false;
  }
}

// Only fills the field and does not post, so the value stays pending in the dataset. A dataset
// already in edit or insert keeps its state.
bool PesquisaPadrao(const QString& valor, db::Query& q, const QString& campo)
{
  try {
    if (q.State() == db::dsBrowse) q.Edit();
    q.FieldByName(campo).SetAsString(valor);
    return true;
  } catch (const std::exception& E) {
    Falha(QStringLiteral("UFuncoesFormularioPadrao"), {}, QStringLiteral("PesquisaPadrao"), E,
          QStringLiteral("Não Foi Possível Informar o Valor!"));
    return false;
  }
}

QStringList ListaString(const QString& texto, const QString& separador)
{
  // "a;;b" split at ";" gives three parts, the middle one empty; an empty text gives one empty
  // part, not an empty list.
  return texto.split(separador, Qt::KeepEmptyParts);
}

QStringList CamposDaOrdenacao(const QString& ordem)
{
  // Whole words only: "nome DESC;codigo" loses DESC and yields nome and codigo, while a column
  // such as desc_produto is kept, because an underscore counts as part of the word.
  static const QRegularExpression direcao(QStringLiteral("\\b(asc|desc)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  QString t = ordem;
  t.remove(direcao);
  QStringList r;
  for (QString parte : t.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
    parte.remove(u' ');
    if (!parte.isEmpty()) r << parte;
  }
  return r;
}

void PesquisaFiltrarLista(db::Query& q, const QStringList& Visiveis, const QString& texto, int modo)
{
  try {
    // No filter to drop: a pending change is left as it is.
    if (texto.isEmpty() && !q.Filtered()) {
      q.SetFilter({});
      return;
    }
    // A pending change is posted first: when that fails, the filter stays as it was.
    if (q.State() == db::dsEdit || q.State() == db::dsInsert) q.Post();
    if (texto.isEmpty()) {
      q.SetFiltered(false);
      q.SetFilter({});
      return;
    }
    std::function<bool(db::Query&)> filtro;
    if (modo == 0) {
      // The columns are copied into the filter, so ordering the list differently later does not
      // change the search until this is called again.
      const QStringList campos = CamposDaOrdenacao(q.IndexFieldNames());
      if (campos.isEmpty()) {
        TFuncoesUteis::ExibeMensagem(QStringLiteral("Selecione uma Coluna a ser Pesquisada!"),
                                     TAPressioneESC);
        filtro = [](db::Query&) { return true; };
      } else {
        filtro = [campos, texto](db::Query& d) {
          for (const QString& c : campos)
            if (db::Field* f = d.FindField(c); f && f->AsString().contains(texto, Qt::CaseInsensitive))
              return true;
          return false;
        };
      }
    } else {
      QStringList palavras;
      // Drops a word equal to the one just before it: "ana ana rui" searches ana and rui. A text
      // of separators alone, such as "*", leaves no words, and the filter then accepts every row.
      for (const QString& p : SeparaTermos(texto))
        if (palavras.isEmpty() || palavras.last() != p) palavras << p;
      // Each word may match in a different column: "ana centro" finds a row with ana in one column
      // and centro in another. A column the dataset does not have is passed over.
      filtro = [palavras, Visiveis](db::Query& d) {
        for (const QString& p : palavras) {
          bool achou = false;
          for (const QString& c : Visiveis)
            if (db::Field* f = d.FindField(c); f && f->AsString().contains(p, Qt::CaseInsensitive)) {
              achou = true;
              break;
            }
          if (!achou) return false;
        }
        return true;
      };
    }
    q.SetFilter(std::move(filtro));
    q.SetFiltered(true);
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(QStringLiteral("UFuncoesFormularioPadrao"), {},
                               QStringLiteral("PesquisaFiltrarLista"), QString::fromUtf8(E.what()), true);
  }
}

} // namespace bv::retaguarda
