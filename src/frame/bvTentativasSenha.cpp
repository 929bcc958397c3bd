/*
 * Counts failed tries per account and limits how many are checked at once. Two states work
 * together: a row of tentativasenha, with the failures and the lock's end, and session advisory
 * locks, one per try in flight, mirrored in emcurso_. Toma locks the row, adds failures and held
 * places, and takes a place, answers the lock's message or waits and counts again. The caller then
 * checks the password or card and ends the try with Recusada, Devolve or Sucesso, which change the
 * row and release the place. The public overloads only build the account's key and pass it on.
 */
#include "frame/bvTentativasSenha.h"

#include "frame/bvSenha.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

namespace {

// Receives the single column that ConfereSenha selects, through LeLinha.
struct TLinhaSenhaFuncionario final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Senha;
};

// The row of an employee's failures.
QString ChaveFuncionario(int32_t CodFuncionario)
{
  // The first letter keeps the kinds of account apart in one table: employee 3 is "f3", the cards
  // of till 3 are "c3", and an unknown user name is "u" and its digest.
  return QStringLiteral("f") + QString::number(CodFuncionario);
}

} // namespace

const bv::EntityMeta& TLinhaSenhaFuncionario::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaSenhaFuncionario>("bvTentativasSenha.TLinhaSenhaFuncionario").prop(BV_MEMBRO(Senha)).build();
  return m;
}

namespace bv::senha {

namespace {

// A try in flight holds one of its account's places, an advisory lock of the shop's database, so that the
// server counts the tries being checked and lets one go with a session that ends.
const QString kPlaco = QStringLiteral("hashtext(current_schema() || '/' || :k), :i");

// A statement whose $agora is the server's clock in UTC.
QString Sql(QString Texto)
{
  // now() is the start of the transaction, so every $agora within one statement is the same
  // instant.
  return Texto.replace(QLatin1String("$agora"), QLatin1String("(now() at time zone 'utc')"));
}

} // namespace

// The tries' times (ultimafalha, bloqueadoate) are the server's clock in UTC, whatever the station's clock
// or its session's time zone.
TTentativas::TTentativas(bv::db::Connection& Conexao, int32_t CodCaixa, TLimite Limite)
    : conexao_(Conexao), codcaixa_(CodCaixa), limite_(Limite)
{
}

TTentativas::~TTentativas()
{
  // Solta forgets the place before it tells the server; a session that is gone let it go already.
  while (!emcurso_.isEmpty()) {
    // An exception leaving a destructor would end the program, so a failed release is logged and
    // the loop goes on to the next place.
    try {
      Solta(emcurso_.back().first);
    } catch (const std::exception& e) {
      bv::LogErro(QStringLiteral("TTentativas"), bv::ExceptionMessage(e));
    }
  }
}

bool TTentativas::Lugar(const QString& Chave, int Indice, bool Espera)
{
  bv::db::Query q(&conexao_);
  // These locks belong to the session, not to the transaction, so a place taken inside Toma's
  // transaction is still held after the commit. The waiting form takes the place and releases it
  // in the same select; the void result of pg_advisory_lock is cast to text to be an ordinary
  // column.
  q.SetSQL(Espera ? QStringLiteral("select pg_advisory_lock(%1)::text as a, pg_advisory_unlock(%1) as tomou")
                        .arg(kPlaco)
                  : QStringLiteral("select pg_try_advisory_lock(%1) as tomou").arg(kPlaco));
  q.ParamByName("k").SetAsString(Chave);
  q.ParamByName("i").SetAsInteger(Indice);
  q.Open();
  return q.FieldByName("tomou").AsBoolean();
}

void TTentativas::Solta(QString Chave)
{
  // Releases one place per call, the newest of that key. With none held it does nothing, so
  // Sucesso may be called without a try taken before it.
  for (qsizetype i = emcurso_.size() - 1; i >= 0; --i) {
    if (emcurso_[i].first != Chave) continue;
    const int lugar = emcurso_[i].second;
    emcurso_.removeAt(i);
    bv::db::Query q(&conexao_);
    q.SetSQL(QStringLiteral("select pg_advisory_unlock(%1) as soltou").arg(kPlaco));
    q.ParamByName("k").SetAsString(Chave);
    q.ParamByName("i").SetAsInteger(lugar);
    q.Open();
    return;
  }
}

QString TTentativas::Mensagem(const TConta& Conta) const
{
  // The cards of a till lock no user: the operator is told which cards, how long, and that the password
  // still consents.
  if (Conta.Chave.startsWith(u'c'))
    return QStringLiteral("Cartões Deste Caixa Bloqueados por Excesso de Tentativas. Aguarde %1 Minutos ou "
                          "Solicite a Liberação dos Cartões a um Administrador. A Senha Continua Aceita.")
        .arg(limite_.Minutos);
  return QStringLiteral("Usuário Bloqueado por Excesso de Tentativas. Aguarde %1 Minutos ou Solicite a "
                        "Liberação a um Administrador.")
      .arg(limite_.Minutos);
}

TTentativas::TConta TTentativas::Funcionario(int32_t CodFuncionario) const
{
  return {ChaveFuncionario(CodFuncionario), CodFuncionario,
          QStringLiteral("o funcionário %1").arg(CodFuncionario)};
}

TTentativas::TConta TTentativas::Cartoes() const
{
  return {QStringLiteral("c") + QString::number(codcaixa_), 0, QStringLiteral("cartão desconhecido")};
}

TTentativas::TConta TTentativas::Usuario(const QString& Usuario) const
{
  // Neither the key nor the log's name carries what was typed. Names with the same digest share
  // one count.
  return {QStringLiteral("u") + bv::senha::ResumoUsuario(Usuario), 0, QStringLiteral("usuário desconhecido")};
}

// Only looks: it takes no place and changes nothing. A lock ends by its time passing; its row
// stays as it is until the next Toma starts the count again.
QString TTentativas::Bloqueio(const TConta& Conta)
{
  bv::db::Query q(&conexao_);
  q.SetSQL(
      Sql(QStringLiteral("select falhas from tentativasenha where chave = :k and bloqueadoate > $agora")));
  q.ParamByName("k").SetAsString(Conta.Chave);
  q.Open();
  return q.IsEmpty() ? QString() : Mensagem(Conta);
}

// Each turn of the loop decides under the row's lock and, when the bound is full, waits outside it
// and decides again with fresh numbers. It returns holding one place, or with Bloqueio filled and
// no place held.
TTentativas::TTentativa TTentativas::Toma(const TConta& Conta)
{
  TTentativa t;
  t.Conta = Conta;
  const QString minutos = QStringLiteral("make_interval(mins => %1)").arg(limite_.Minutos);
  for (;;) {
    // The account's row orders its tries: taken (a place held), locked, or the failures and the tries in
    // flight fill the bound and the place of one of those is waited for.
    enum { Tomada, Bloqueada, Cheia } estado = Cheia;
    int ocupado = 0;
    // The row stays locked until the place is taken, so two tills cannot both count the same free
    // room. The wait for a place must remain outside this transaction: the try being waited for
    // has to update the same row in Recusada before it releases its place.
    bv::EmTransacao(&conexao_, [&] {
      bv::db::Query q(&conexao_);
      // Makes sure there is a row for the "for update" below to lock, even at an account's first
      // try.
      q.SetSQL(Sql(
          QStringLiteral("insert into tentativasenha (chave, codfuncionario, codcaixa, falhas, ultimafalha) "
                         "values (:k, :f, :c, 0, $agora) on conflict (chave) do nothing")));
      q.ParamByName("k").SetAsString(Conta.Chave);
      q.ParamByName("f").SetAsInteger(Conta.CodFuncionario);
      q.ParamByName("c").SetAsInteger(codcaixa_);
      q.ExecSQL();
      // A lock that is over, or a failure older than the lock's minutes, starts the count again.
      bv::db::Query l(&conexao_);
      // Reads the count and the places held in one statement. pg_locks shows the two-number locks
      // with objsubid 2, the key's hash in classid and the place in objid. hashtext is signed
      // while classid is not, so the hash is brought into range: -5 becomes 4294967291, and 5
      // stays 5. Places at or above the limit are left out.
      l.SetSQL(Sql(
          QStringLiteral(
              "select t.bloqueadoate > $agora as bloqueado, case when t.bloqueadoate is not null or "
              "t.ultimafalha < $agora - %1 then 0 else t.falhas end as falhas, (t.bloqueadoate is not null "
              "or t.ultimafalha < $agora - %1) as recomeca, array_to_string(array(select case when k.pid = "
              "pg_backend_pid() then -1 - k.objid::int else k.objid::int end from pg_locks k where "
              "k.locktype = 'advisory' and k.granted and k.objsubid = 2 and k.database = "
              "(select oid from pg_database where datname = current_database()) and k.classid = "
              "((hashtext(current_schema() || '/' || t.chave)::bigint + 4294967296) % 4294967296)::oid and "
              "k.objid < :limite order by k.objid), ',') as lugares from tentativasenha t where t.chave = :k "
              "for update of t")
              .arg(minutos)));
      l.ParamByName("k").SetAsString(Conta.Chave);
      l.ParamByName("limite").SetAsInteger(limite_.Falhas);
      l.Open();
      if (l.FieldByName("bloqueado").AsBoolean()) {
        estado = Bloqueada;
        return;
      }
      // The places held, those of this session's own tries written -1 - place.
      QList<int> ocupados, alheios;
      // Place 0 has no negative, hence -1 - place: this session's place 0 comes as -1. From
      // "1,-3", ocupados gets 1 and 2, and alheios only 1.
      for (const QString& n : l.FieldByName("lugares").AsString().split(u',', Qt::SkipEmptyParts)) {
        const int i = n.toInt();
        ocupados.append(i < 0 ? -1 - i : i);
        if (i >= 0) alheios.append(i);
      }
      // A try in flight counts as if it had failed already. With a bound of 5, 3 failures and 1
      // try in flight leave room for one more; 3 failures and 2 in flight do not.
      if (l.FieldByName("falhas").AsInteger() + ocupados.size() >= limite_.Falhas) {
        if (!alheios.isEmpty()) {
          // One of the others' places is enough to wait for. If that try fails, the count grows as
          // the place goes, the bound is still full and the next turn waits for another or finds
          // the lock.
          ocupado = alheios.front();
          return;
        }
        // Only this session's own tries in flight: waiting would never end.
        if (!ocupados.isEmpty())
          throw bv::Exception(QStringLiteral("Tentativa de senha já em curso nesta conexão"));
        // The failures alone fill the bound (counted under a wider one): the account is locked from now.
        bv::db::Query b(&conexao_);
        b.SetSQL(Sql(QStringLiteral("update tentativasenha set bloqueadoate = $agora + %1 where chave = :k")
                         .arg(minutos)));
        b.ParamByName("k").SetAsString(Conta.Chave);
        b.ExecSQL();
        estado = Bloqueada;
        return;
      }
      // Read before the update below, which wipes what it was judged by.
      const bool recomeca = l.FieldByName("recomeca").AsBoolean();
      // Takes the lowest free place. The contains test is needed because the server would grant a
      // session its own lock a second time, and two tries would then hold one place. When no place
      // can be had, estado stays Cheia and the wait is for place 0.
      for (int i = 0; i < limite_.Falhas && estado == Cheia; ++i)
        if (!ocupados.contains(i) && Lugar(Conta.Chave, i, false)) {
          // Noted at once: a rollback does not release a session lock, so if the update below
          // raises, the destructor still finds the place.
          emcurso_.append({Conta.Chave, i});
          estado = Tomada;
        }
      if (estado != Tomada) return;
      bv::db::Query u(&conexao_);
      // Taking a try also renews ultimafalha, before its outcome is known. An expired lock must be
      // cleared here, because Recusada counts nothing on a row whose bloqueadoate is set.
      u.SetSQL(Sql(
          QStringLiteral("update tentativasenha set codcaixa = :c, ultimafalha = $agora%1 where chave = :k")
              .arg(recomeca ? QStringLiteral(", falhas = 0, bloqueadoate = null") : QString())));
      u.ParamByName("k").SetAsString(Conta.Chave);
      u.ParamByName("c").SetAsInteger(codcaixa_);
      u.ExecSQL();
    });
    if (estado == Tomada) return t;
    if (estado == Bloqueada) {
      t.Bloqueio = Mensagem(Conta);
      return t;
    }
    // Returns when the other session releases the place or ends; the result is not needed, as the
    // loop reads everything again.
    Lugar(Conta.Chave, ocupado, true);
  }
}

QString TTentativas::Recusada(const TTentativa& Tentativa, const QString& Formulario)
{
  // A try that found the account locked holds no place and was not checked, so it is not counted.
  if (!Tentativa.Bloqueio.isEmpty()) return Tentativa.Bloqueio;
  const TConta& conta = Tentativa.Conta;
  // The failure is counted before its hold is let go, so a try waiting for it counts it.
  bv::db::Query q(&conexao_);
  // Counts and locks in one statement, so simultaneous failures are each added. With a bound of 5,
  // a row at 2 goes to 3 without a lock, and a row at 4 goes to 5 and is locked. The insert serves
  // a row deleted while the try was in flight, by a right password or a release, and starts at 1.
  // A row already locked is left alone and returns nothing.
  q.SetSQL(Sql(QStringLiteral(
      "insert into tentativasenha (chave, codfuncionario, codcaixa, falhas, ultimafalha, bloqueadoate) "
      "values (:k, :f, :c, 1, $agora, case when 1 >= :limite then $agora + make_interval(mins => :m) end) "
      "on conflict (chave) do update set falhas = tentativasenha.falhas + 1, ultimafalha = $agora, "
      "codcaixa = excluded.codcaixa, bloqueadoate = case when tentativasenha.falhas + 1 >= :limite "
      "then $agora + make_interval(mins => :m) end "
      "where tentativasenha.bloqueadoate is null returning falhas, bloqueadoate is not null as bloqueou, "
      "localtimestamp as quando")));
  q.ParamByName("k").SetAsString(conta.Chave);
  q.ParamByName("f").SetAsInteger(conta.CodFuncionario);
  q.ParamByName("c").SetAsInteger(codcaixa_);
  q.ParamByName("limite").SetAsInteger(limite_.Falhas);
  q.ParamByName("m").SetAsInteger(limite_.Minutos);
  q.Open();
  const bool contada = !q.IsEmpty();
  // An uncounted failure is logged as the bound itself, such as "5 de 5".
  const int numero = contada ? q.FieldByName("falhas").AsInteger() : limite_.Falhas;
  const bool bloqueou = contada && q.FieldByName("bloqueou").AsBoolean();
  // Unlike the row's own times, this is the server's clock in the session's time zone; it dates
  // the operacaoadm row.
  const TDateTime quando = contada ? q.FieldByName("quando").AsDateTime() : TDateTime();
  Solta(conta.Chave);
  bv::LogErro(Formulario, QStringLiteral("Senha ou cartão recusado para %1 no caixa %2 (%3 de %4)")
                              .arg(conta.Nome)
                              .arg(codcaixa_)
                              .arg(numero)
                              .arg(limite_.Falhas));
  // Locked meanwhile by the failures of other tries: this one's answer is the lock's.
  if (!contada) return Mensagem(conta);
  if (!bloqueou) return {};
  // Only the failure that set the lock gets here, so later refusals add no second row for it.
  // Cards and unknown users are recorded with employee 0.
  RegistraOperacao(conexao_, Formulario,
                   conta.Chave.startsWith(u'c')
                       ? QStringLiteral("Bloqueio de Cartões por Excesso de Tentativas")
                       : QStringLiteral("Bloqueio por Excesso de Tentativas"),
                   conta.CodFuncionario, codcaixa_, 0, quando);
  bv::LogErro(Formulario, QStringLiteral("Bloqueado por %1 minutos: %2 (caixa %3)")
                              .arg(limite_.Minutos)
                              .arg(conta.Nome)
                              .arg(codcaixa_));
  return Mensagem(conta);
}

void TTentativas::Devolve(const TTentativa& Tentativa)
{
  if (!Tentativa.Bloqueio.isEmpty()) return;
  Solta(Tentativa.Conta.Chave);
  // A row that counts nothing is not kept.
  bv::db::Query q(&conexao_);
  // The conditions keep earlier failures and locks. Another try may still be in flight on the row
  // deleted; if it fails, Recusada inserts the row again.
  q.SetSQL(
      QStringLiteral("delete from tentativasenha where chave = :k and falhas = 0 and bloqueadoate is null"));
  q.ParamByName("k").SetAsString(Tentativa.Conta.Chave);
  q.ExecSQL();
}

QString TTentativas::Falha(const TConta& Conta, const QString& Formulario)
{
  // Toma may wait here for other tries; if it finds the account locked, Recusada just hands back
  // the lock's message.
  return Recusada(Toma(Conta), Formulario);
}

TTentativas::TTentativa TTentativas::Toma(int32_t CodFuncionario)
{
  return Toma(Funcionario(CodFuncionario));
}

TTentativas::TTentativa TTentativas::TomaCartao()
{
  return Toma(Cartoes());
}

TTentativas::TTentativa TTentativas::TomaUsuario(const QString& Usuario)
{
  // The parameter hides the method of the same name, hence this->.
  return Toma(this->Usuario(Usuario));
}

QString TTentativas::Bloqueio(int32_t CodFuncionario)
{
  return Bloqueio(Funcionario(CodFuncionario));
}

QString TTentativas::Falha(int32_t CodFuncionario, const QString& Formulario)
{
  return Falha(Funcionario(CodFuncionario), Formulario);
}

// The row goes before the place does, so a try waiting for that place finds no failures when it
// counts again. The delete has no condition, so it also removes a lock set while this password was
// being checked.
void TTentativas::Sucesso(int32_t CodFuncionario)
{
  const QString chave = Funcionario(CodFuncionario).Chave;
  bv::db::Query q(&conexao_);
  q.SetSQL(QStringLiteral("delete from tentativasenha where chave = :k"));
  q.ParamByName("k").SetAsString(chave);
  q.ExecSQL();
  Solta(chave);
}

QString TTentativas::BloqueioCartao()
{
  return Bloqueio(Cartoes());
}

QString TTentativas::FalhaCartao(const QString& Formulario)
{
  return Falha(Cartoes(), Formulario);
}

QString TTentativas::BloqueioUsuario(const QString& Usuario)
{
  return Bloqueio(this->Usuario(Usuario));
}

QString TTentativas::FalhaUsuario(const QString& Usuario, const QString& Formulario)
{
  return Falha(this->Usuario(Usuario), Formulario);
}

TTentativas::TConferencia TTentativas::ConfereSenha(int32_t CodFuncionario, const QString& Senha,
                                                    const QString& Formulario)
{
  // Taken before the stored hash is read, so that no check runs outside the bound. If a later step
  // raises, the place stays held until this object is destroyed.
  const TTentativa t = Toma(CodFuncionario);
  if (!t.Bloqueio.isEmpty()) return {false, t.Bloqueio};
  bv::db::Query q(&conexao_);
  q.SetSQL(QStringLiteral("select coalesce(senha, '') as senha from funcionario where codfuncionario = :f"));
  q.ParamByName("f").SetAsInteger(CodFuncionario);
  q.Open();
  if (q.IsEmpty()) {
    // No guess at anybody: the try is given back.
    Devolve(t);
    // Run after the place is given back, so the slow check holds nobody up. The outcome is a
    // refusal with no message.
    bv::senha::ConfereNinguem(Senha);
    return {};
  }
  // An empty password is refused without a hash check, and a stored value that is not a hash fails
  // in Confere; both count as failures.
  if (!Senha.isEmpty() && bv::senha::Confere(bv::LeLinha<TLinhaSenhaFuncionario>(q).Senha, Senha)) {
    Sucesso(CodFuncionario);
    return {true, {}};
  }
  return {false, Recusada(t, Formulario)};
}

// Deletes the count and the lock but touches no place: a try in flight goes on, and if it fails
// the count starts at 1.
void TTentativas::Libera(bv::db::Connection& Conexao, int32_t CodFuncionario)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral("delete from tentativasenha where chave = :k"));
  q.ParamByName("k").SetAsString(ChaveFuncionario(CodFuncionario));
  q.ExecSQL();
}

int TTentativas::LiberaCartoes(bv::db::Connection& Conexao)
{
  bv::db::Query q(&Conexao);
  // Deletes the card rows of all tills but counts only those with failures or a lock: of three
  // rows with 2, 0 and 5 failures, the one at 0 and unlocked is left out and the answer is 2.
  q.SetSQL(QStringLiteral(
      "with d as (delete from tentativasenha where chave like 'c%' returning falhas, bloqueadoate) "
      "select count(*) as n from d where falhas > 0 or bloqueadoate is not null"));
  q.Open();
  return q.FieldByName("n").AsInteger();
}

void RegistraOperacao(bv::db::Connection& Conexao, const QString& Formulario, const QString& Operacao,
                      int32_t CodUsuario, int32_t CodCaixa, int32_t CodVenda, TDateTime Quando)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral("insert into operacaoadm (formulario, codusuario, dataoperacao, tipooperacao, codcaixa, "
                          "codvenda) values (:formulario, :codusuario, :dataoperacao, :tipooperacao, :codcaixa, "
                          ":codvenda)"));
  q.ParamByName("formulario").SetAsString(Formulario);
  q.ParamByName("codusuario").SetAsInteger(CodUsuario);
  q.ParamByName("dataoperacao").SetAsDateTime(Quando);
  q.ParamByName("tipooperacao").SetAsString(Operacao);
  // Zero or less means no till, and below no sale; the column is then written as null, not as 0.
  if (CodCaixa > 0)
    q.ParamByName("codcaixa").SetAsInteger(CodCaixa);
  else
    q.ParamByName("codcaixa").Clear();
  if (CodVenda > 0)
    q.ParamByName("codvenda").SetAsInteger(CodVenda);
  else
    q.ParamByName("codvenda").Clear();
  q.ExecSQL();
}

} // namespace bv::senha
