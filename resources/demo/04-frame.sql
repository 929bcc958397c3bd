-- The operator (:usuario, the demo's user name): the login compares the stored password (:senha, given
-- by the caller) with the typed one. A new password replaces the old one.

--@ garante funcionario
select codfuncionario from funcionario where usuario = :usuario order by codfuncionario;
insert into funcionario (usuario, senha, nome, administrador, inativo, tipousuario)
values (:usuario, :senha, 'Operador Demo', true, false, 'Geral')
returning codfuncionario;

--@ altera
update funcionario set senha = :senha, inativo = false
where codfuncionario = :funcionario and (senha is distinct from :senha or inativo);

-- Esc closes the demo's messages as Enter does.
--@ altera
update configuracao set saircomesc = true where saircomesc is not true;
