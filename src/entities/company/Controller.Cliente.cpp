#include "entities/company/Controller.Cliente.h"

#include "entities/company/Controller.Emitente.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitValidador.h"

using namespace bv;
using T = TCliente;

namespace {

// ASCII letters (upper-cased) and digits only: a CPF or CNPJ as compared and validated.
QString LimpaDocumento(const QString& s)
{
  return kit::OnlyAlphaNum(s).toUpper();
}

// 12 or more characters once cleaned are a CNPJ (alphanumeric ones included), fewer a CPF; empty is
// invalid.
bool ValidaCPFCNPJ(const QString& documento)
{
  const QString d = LimpaDocumento(documento);
  if (d.isEmpty()) return false;
  return kit::TKitValidador::ValidarCNPJouCPF(d).isEmpty();
}

// Without blanks and control characters at both ends.
QString Apara(const QString& s)
{
  qsizetype i = 0, j = s.size();
  while (i < j && s.at(i).unicode() <= ' ')
    ++i;
  while (j > i && s.at(j - 1).unicode() <= ' ')
    --j;
  return s.mid(i, j - i);
}

bool Preenchido(const QString& s)
{
  return !Apara(s).isEmpty();
}

} // namespace

ibvDAO<T> TController_Cliente::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

bool TController_Cliente::ValidaDestinatario(int32_t codcliente, bool validaEndereco, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Cnpjcpf, &T::Razaosocialnome, &T::Logradouro, &T::Numero, &T::Bairro, &T::CodigoMunicipio,
               &T::Cep})
      .AddWhere(&T::Codcliente, codcliente)
      .Find(1);
  const auto cli = dao->First();
  const QString emitente = TController_Emitente::GetCnpjCpf(dao->Conn());
  if (LimpaDocumento(emitente) == LimpaDocumento(cli->Cnpjcpf)) return false;
  if (!ValidaCPFCNPJ(cli->Cnpjcpf) || !Preenchido(cli->Razaosocialnome)) return false;
  if (!validaEndereco) return true;
  return Preenchido(cli->Logradouro) && Preenchido(cli->Numero) && Preenchido(cli->Bairro) &&
         cli->CodigoMunicipio > 0 && kit::OnlyNumber(cli->Cep).size() == 8;
}

std::unique_ptr<T> TController_Cliente::GetCliente(int32_t codcliente, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codcliente, codcliente).Find(0);
  return dao->First();
}

QString TController_Cliente::GetEmail(int32_t codcliente, db::Connection* conn)
{
  if (codcliente == 0) return {};
  auto dao = GetDao(conn);
  dao->Campos({&T::Email}).AddWhere(&T::Codcliente, codcliente).Find(1);
  return dao->First()->Email;
}

void TController_Cliente::AtualizaEmail(int32_t codcliente, const QString& email, db::Connection* conn)
{
  const int limite = T::Meta().PorMembro(&T::Email).GetFormatSize();
  if (limite > 0 && email.size() > limite)
    throw Exception(
        QStringLiteral("O e-mail informado tem %1 caracteres; o cadastro do cliente aceita até %2.")
            .arg(email.size())
            .arg(limite));
  // Only the address: the row's change time stays as it was.
  GetDao(conn)->Update({CampoValor(&T::Email, email)}, {CampoValor(&T::Codcliente, codcliente)});
}
