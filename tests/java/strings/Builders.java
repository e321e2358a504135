// StringBuilder and StringBuffer: appending every type, inserting, deleting, reversing and capacity growth.
public class Builders {
    public static void main(String[] args) {
        StringBuilder sb = new StringBuilder();
        sb.append(1).append('a').append(2L).append(1.5f).append(2.25).append(true).append((Object) null).append("s").append(new char[] {'x', 'y'});
        System.out.println(sb + " " + sb.length());
        sb.insert(0, "<").insert(sb.length(), '>').insert(3, 99);
        System.out.println(sb);
        sb.delete(1, 4).deleteCharAt(0).setCharAt(0, 'A');
        System.out.println(sb);
        sb.replace(0, 3, "BEGIN");
        System.out.println(sb + " " + sb.indexOf("true") + " " + sb.charAt(2));
        sb.setLength(5);
        System.out.println(sb.reverse() + " " + sb.length());
        StringBuilder big = new StringBuilder(2);
        for (int i = 0; i < 1000; i++) big.append(i % 10);
        System.out.println(big.length() + " " + big.substring(995) + " " + big.toString().hashCode());
        StringBuffer buf = new StringBuffer("buffer");
        buf.append(' ').append(3).insert(0, "a ").reverse();
        System.out.println(buf + " " + buf.length());
        String s = "";
        for (int i = 0; i < 5; i++) s += i + ",";
        System.out.println(s);
        char c = 'x';
        int n = 7;
        String mixed = "c=" + c + ", n=" + n + ", sum=" + (n + 1) + ", concat=" + n + 1 + ", d=" + 0.5 + ", arr=" + new int[0].length;
        System.out.println(mixed);
    }
}

// expect: 1a21.52.25truenullsxy 21
// expect: <1a9921.52.25truenullsxy>
// expect: A21.52.25truenullsxy>
// expect: BEGIN.52.25truenullsxy> 11 G
// expect: NIGEB 5
// expect: 1000 56789 -1084155788
// expect: 3 reffub a 10
// expect: 0,1,2,3,4,
// expect: c=x, n=7, sum=8, concat=71, d=0.5, arr=0
