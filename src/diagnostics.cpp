// SPDX-License-Identifier: MIT
#include "diagnostics.h"

#include <cerrno>
#include <climits>
#include <cstddef>

namespace {

// The failure of a write that took nothing, which has no error number.
constexpr int write_took_nothing = INT_MIN;

// Why a read, a write or a seek failed, as a user is told: the causes that
// a user meets in words; null for the others, said by their number.
const char *cause(int failure)
{
	switch (failure) {
	case write_took_nothing:
		return "nada foi escrito";
	case -EISDIR:
		return "eh um diretorio";
	case -ENOSPC:
		return "nao ha espaco no disco";
	case -EBADF:
		return "nao esta aberta";
	case -EPIPE:
		return "o leitor fechou o pipe";
	case -EIO:
		return "erro de entrada e saida";
	case -EFBIG:
		return "arquivo grande demais";
	case -EACCES:
	case -EPERM:
		return "sem permissao";
	default:
		return nullptr;
	}
}

// Tells whoever reads the answers that those written after the diagnostic
// do not count: null where none follow.
const char *answers_note(int answers_left)
{
	switch (answers_left) {
	case 0:
		return nullptr;
	case 1:
		return "a resposta a seguir nao vale";
	default:
		return "as respostas a seguir nao valem";
	}
}

// Each byte as up to four (\xhh), the quotes, the mark that more follow,
// and the end.
constexpr std::size_t quoted_size = sizeof(ValueText::bytes) * 4 + 2 + 3 + 1;

// The value as it stands in the input, quoted, in printable ASCII, so that
// the line stays one line whatever the input holds.
void quote(const ValueText &value, char (&text)[quoted_size])
{
	char *p = text;
	*p++ = '"';
	for (int k = 0; k < value.size; ++k) {
		const auto byte = static_cast<unsigned char>(value.bytes[k]);
		if (byte == '"' || byte == '\\') {
			*p++ = '\\';
			*p++ = static_cast<char>(byte);
		} else if (byte >= ' ' && byte <= '~') {
			*p++ = static_cast<char>(byte);
		} else {
			static constexpr char hex[] = "0123456789abcdef";
			*p++ = '\\';
			*p++ = 'x';
			*p++ = hex[byte >> 4];
			*p++ = hex[byte & 0xF];
		}
	}
	*p++ = '"';
	if (value.more)
		for (int k = 0; k < 3; ++k)
			*p++ = '.';
	*p = '\0';
}

// What to do instead, for the mistakes made most, judged on all of the
// value that has been read: a decimal point or comma, and commas or
// semicolons between values. 1,5 may be either. Null where there is none.
const char *advice(const ValueText &value)
{
	if (value.form == Form::fraction)
		return value.mark == '.'
		               ? "use so numeros inteiros"
		               : "use so inteiros, separados por espacos";
	return value.separated ? "separe os valores com espacos" : nullptr;
}

// The lines after a diagnostic's first, each where it has one, so that
// every line fits a terminal: what to do, then that the answers after it
// do not count.
void complain_further(const Sink &err, const char *what_to_do, int answers_left)
{
	if (what_to_do != nullptr)
		complain(err, {what_to_do});
	if (const char *note = answers_note(answers_left))
		complain(err, {note});
}

// A value that is no integer or out of range, at its position as an
// ordinal, which no value can be taken for.
void report_value(const Sink &err, const Reader &reader, int answers_left)
{
	const ValueText text = last_value(reader);
	char value[quoted_size];
	quote(text, value);
	const Number n = number(reader.count + 1);
	if (reader.status == ReadStatus::out_of_range) {
		const Number lowest = number(INT_MIN);
		const Number highest = number(INT_MAX);
		complain(err, {"o ", n.text, "o valor nao esta entre ",
		               lowest.text, " e ", highest.text, ": ", value});
	} else {
		complain(err,
		         {"o ", n.text, "o valor nao eh um inteiro: ", value});
	}
	complain_further(err, advice(text), answers_left);
}

} // namespace

int write_all(const Sink &sink, const char *bytes, int size)
{
	while (size > 0) {
		const int n = sink.write(sink.state, bytes, size);
		if (n <= 0)
			return n < 0 ? n : write_took_nothing;
		bytes += n;
		size -= n;
	}
	return 0;
}

// Out of line, for a copy of it at each part would be a good part of the
// program.
[[gnu::noinline]] void add(Line *line, const char *part)
{
	for (; *part != '\0' && line->size < int{sizeof line->bytes} - 1;
	     ++part)
		line->bytes[line->size++] = *part;
}

void write_line(const Sink &sink, Line *line)
{
	line->bytes[line->size++] = '\n';
	write_all(sink, line->bytes, line->size);
}

// Without the C library's formatting, which the dynamic loader would have
// to find at every start.
Number number(int n)
{
	auto magnitude = n < 0 ? 0U - static_cast<unsigned>(n)
	                       : static_cast<unsigned>(n);
	char digits[10];
	int count = 0;
	do {
		digits[count++] = static_cast<char>('0' + magnitude % 10);
		magnitude /= 10;
	} while (magnitude != 0);
	Number shown{};
	int at = 0;
	if (n < 0)
		shown.text[at++] = '-';
	while (count > 0)
		shown.text[at++] = digits[--count];
	return shown;
}

void complain(const Sink &err, std::initializer_list<const char *> parts)
{
	Line line{{}, 0};
	add(&line, "subset: ");
	for (const char *part : parts)
		add(&line, part);
	write_line(err, &line);
}

void report_failure(const Sink &err, const char *what, int failure,
                    int answers_left)
{
	const char *words = cause(failure);
	// A failure with no words is the system's, which has a number.
	const Number n = number(words != nullptr ? 0 : -failure);
	complain(err, {what, ": ", words != nullptr ? words : "erro ",
	               words != nullptr ? "" : n.text});
	complain_further(err, nullptr, answers_left);
}

void report_read_failure(const Sink &err, const Reader &reader, int total,
                         int answers_left)
{
	switch (reader.status) {
	case ReadStatus::ok:
		return;
	case ReadStatus::input_ended: {
		const Number n = number(reader.count + 1);
		const Number of = number(total);
		complain(err, {"a entrada terminou antes do ", n.text, "o dos ",
		               of.text, " valores"});
		complain_further(err, nullptr, answers_left);
		return;
	}
	case ReadStatus::not_integer:
	case ReadStatus::out_of_range:
		report_value(err, reader, answers_left);
		return;
	case ReadStatus::read_error:
		report_failure(err, "erro ao ler a entrada padrao",
		               reader.error, answers_left);
		return;
	}
}

void report_arguments_ignored(const Sink &err)
{
	complain(err, {"os valores vem da entrada, nao dos argumentos: "
	               "subset < valores.txt"});
}
