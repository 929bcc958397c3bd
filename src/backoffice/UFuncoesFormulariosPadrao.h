#pragma once
// The standard routines of a register: one row of one table edited in memory (insert, edit, browse), the
// mandatory and duplicate checks, the change history written with every save in the same transaction,
// delete, cancel, and the quick search of a list.
#include "backoffice/bvColunasLista.h"
#include "backoffice/bvContextoRetaguarda.h"
#include "platform/db/Query.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace bv::retaguarda {

// A register: its module (logs, history), table, integer key (a serial column) and the SQL of its edit
// query, one row selected by the key parameter named as the key column.
struct TDescricaoCadastro {
  QString Modulo;
  QString Tabela;
  QString Chave;
  QString SqlEdicao;
  QMap<QString, QString> Rotulos; // field -> display label, for messages and the history
  QString FalhaExclusao = QStringLiteral("Não Foi Possível Excluir o Registro Selecionado!");
  // The module's routines as the error log names them: "Ordenacao" logs "OrdenacaoGravar",
  // "OrdenacaoExcluir" ...; none: "Gravar", "Excluir" ...
  QString PrefixoRotinas;
  QString Rotina(const char* acao) const { return PrefixoRotinas + QLatin1String(acao); }
  // The history's: "ChamaHistoricoOrdenacao" ...; none: "Historico".
  QString RotinaHistorico() const
  {
    return PrefixoRotinas.isEmpty() ? QStringLiteral("Historico") : QStringLiteral("ChamaHistorico") + PrefixoRotinas;
  }
};

// Everything the list, register and history windows of a register need: its edit row, its list query with
// the list's columns, and the column that names a record in the history.
struct TModuloRegistro {
  TDescricaoCadastro Cadastro;
  QString TituloLista;    // the list window's caption
  QString TituloCadastro; // the register window's caption
  QString TituloHistorico;
  QString SqlLista;
  TColunasLista Colunas;
  QString CampoNome;
  QString TituloNome;
};

enum TTipoAlteracao { taInsercao = 0, taAlteracao = 1, taExclusao = 2 };
QString TextoTipoAlteracao(int tipo);

// A control as the checks read it: its field, its caption label (may be empty), the text it shows, and
// its flags.
struct TCampoVerificado {
  QString Campo;
  QString Titulo;
  QString Texto;
  bool Obrigatorio = false;
  bool VerificaDuplicado = false;
};

class TCadastroPadrao {
public:
  TCadastroPadrao(TContextoRetaguarda ctx, TDescricaoCadastro d);

  const TDescricaoCadastro& Descricao() const { return d_; }
  const TContextoRetaguarda& Contexto() const { return ctx_; }
  db::Query Tabela; // the edit query: cached updates, server defaults on append (the key from its sequence)

  // A new row, its key already taken from the sequence.
  void Novo();
  // The row of that key for editing; "Não Existe Informação A Ser Alterada!" and false for none.
  bool Alterar(int32_t codigo);
  // The row of that key, browsing.
  void Abre(int32_t codigo);
  // The row the list stands on, browsing: the edit query's parameters from the list's fields of the same
  // names. False when it could not be read (logged, shown).
  bool AbrePelaLista(db::Query& lista);
  // A child register: every row opened and appended carries the parent's key in that column.
  void DefinePai(const QString& campo, int32_t codigo);
  const QString& CampoPai() const { return campoPai_; }
  int32_t CodigoPai() const { return codigoPai_; }
  bool Editando() const;
  bool Inserindo() const { return inserindo_; }
  int32_t Codigo() const;
  QString Rotulo(const QString& campo) const;

  // The first mandatory control without text: its index, and its message shown ("<label> Não Informado",
  // or "Verifique Os Campos Em Negrito!" without a label). -1 when all are filled; -2, without a message,
  // while the row is not being edited.
  int VerificaCamposObrigatorios(const std::vector<TCampoVerificado>& campos) const;
  // The first control of a number column whose text reads as no number: its index, and "Valor Inválido em
  // <label>: <text>" shown (the column keeps the last number typed, so saving would store another value).
  // -1 when every such text is a number or empty.
  int VerificaCamposNumericos(const std::vector<TCampoVerificado>& campos) const;
  // The first duplicate-checked control whose value another row has (its message shown): its index; -1
  // when none. Escopo: the column within which the value must be unique (empty: the whole table).
  int VerificaRegistroExistente(const std::vector<TCampoVerificado>& campos,
                                const QString& Escopo = {}) const;
  // True when no other row has the field's value; otherwise "<label> <value> já Informado no <key label>
  // <key>" shown, false.
  bool TestaCampoDuplicado(const QString& campo, const QString& Escopo = {}) const;

  // Writes the history of the pending change and the change itself in one transaction. A failure is
  // logged under the module and its save routine (Rotina("Gravar")), shown, and leaves the row pending as it was; false then.
  bool Grava();
  // Drops the pending change; "Operação Cancelada Com Sucesso!".
  void Cancela();
  // Deletes the row of that key with its history row, after "Deseja Excluir O Registro Selecionado?";
  // false when refused or when it failed ("Não Foi Possível Excluir o Registro Selecionado!").
  bool Exclui(int32_t codigo);

  // The history text and row of a change of Tabela's current row (called before applying it). Nothing for
  // an alteration without a changed field. Raises on database errors.
  QString TextoHistorico(int tipo, bool* alterou = nullptr) const;
  void GravaHistoricoRegistro(int tipo);

private:
  void Guarda();
  void AbrePorChave(int32_t codigo);

  TContextoRetaguarda ctx_;
  TDescricaoCadastro d_;
  std::vector<bv::Value> anteriores_;
  bool inserindo_ = false;
  QString campoPai_;
  int32_t codigoPai_ = 0;
};

// The save of a register window: the history and the pending change (TCadastroPadrao::Grava), then the
// calling list, when given, read again and put on the saved row. False when the save failed (logged and
// shown by Grava); the list is not touched then.
bool GravaRegistro(TCadastroPadrao& cadastro, db::Query* lista = nullptr);
// The cancel of a register window: the pending change dropped, the key of an insert given back and
// "Operação Cancelada Com Sucesso!" shown (TCadastroPadrao::Cancela).
void CancelaRegistro(TCadastroPadrao& cadastro);

// Raises the key sequence of a table (table + "_" + key + "_seq") to the table's highest key where it lags
// behind it (keys written by hand); it never moves back, so the key of a cancelled insert or of a deleted
// row is not handed out again. The names are the program's own (plain identifiers).
void AtualizaSequencia(db::Connection* conn, const QString& tabela, const QString& chave);
// The same after a cancelled insert or a deletion that went through: a failure is logged (under
// "FuncoesFormularioPadrao", the table and "AtualizaSequencia"), not raised; false then.
bool AtualizaSequenciaSemFalha(db::Connection* conn, const QString& tabela, const QString& chave);

// Reopens the target query with each of its parameters taken from the source's field of the same name.
// False when it failed (logged under "UFuncoesFormularioPadrao" and "PreencheParametro", shown).
bool PreencheParametro(db::Query& destino, db::Query& origem);
// Positions the dataset on the row of that key, reading the dataset again when the key is not in it;
// nothing for a key of 0 or less. False when the row is not there (or it failed: logged, shown).
bool PesquisaPadrao(const QString& chave, int32_t valor, db::Query& q);
// The value written into the field an edit is bound to, a browsing dataset put into edit first. False
// when it failed (logged, shown).
bool PesquisaPadrao(const QString& valor, db::Query& q, const QString& campo);
// The text split at every separator, empty parts kept.
QStringList ListaString(const QString& texto, const QString& separador);

// The quick search of a list on its dataset (a local filter): mode 0 looks for the text in the columns
// the list is ordered by (Ordenados, field names), mode 1 for every word in some visible column; letter
// case aside. Empty text: no filter. Mode 0 without an ordering shows "Selecione uma Coluna a ser
// Pesquisada!" and leaves every row.
void PesquisaFiltrarLista(db::Query& q, const QStringList& Visiveis, const QString& texto, int modo);
// The field names of a local order text ("nome DESC;codigo" or "nome ASC, codigo").
QStringList CamposDaOrdenacao(const QString& ordem);

} // namespace bv::retaguarda
